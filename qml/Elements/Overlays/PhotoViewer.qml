import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0

// A picture shown full screen, with "Retour" and "Télécharger".
Overlay {
    id: viewer

    property url url

    anchors.fill: parent
    color: "black"
    visible: shown

    function show(purl) {
        url = purl
        state = "show"
    }
    function hide() {
        state = "hidden"
        url = ""
    }

    MouseArea { anchors.fill: parent }

    Image {
        anchors.fill: parent
        anchors.bottomMargin: buttons.height + 20 * StyleDalven.scale
        source: viewer.url
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    Row {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10 * StyleDalven.scale + StyleDalven.bottomMargin
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12 * StyleDalven.scale
        KorrivantoButton {
            objectName: "photoBack"
            text: "Retour"
            onClicked: viewer.hide()
        }
        KorrivantoButton {
            objectName: "photoDownload"
            text: "Télécharger"
            onClicked: Qt.openUrlExternally(viewer.url)
        }
    }
}
