import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0

// Shows a chosen or captured picture before it is sent.
Overlay {
    id: confirm

    property url url
    property int pictureRotation: 0

    signal confirmed(url url)

    anchors.fill: parent
    color: "black"
    visible: shown

    // Paths without a scheme become file urls so that the Image can show them.
    function displayUrl(path) {
        var s = String(path)
        if (s.indexOf("/:") === 0)
            return "file:" + s
        if (s.indexOf(":") === -1 || s.indexOf("/") === 0)
            return "file://" + s
        return s
    }

    function show(path, rotation) {
        url = displayUrl(path)
        pictureRotation = rotation || 0
        state = "show"
    }

    MouseArea { anchors.fill: parent }

    Image {
        anchors.fill: parent
        anchors.bottomMargin: buttons.height + 20 * StyleDalven.scale
        source: confirm.shown ? confirm.url : ""
        rotation: confirm.pictureRotation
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
            objectName: "photoCancel"
            text: "Annuler"
            color: StyleDalven.light_gray
            textColor: StyleDalven.white
            onClicked: confirm.hide()
        }
        KorrivantoButton {
            objectName: "photoOk"
            text: "Ok"
            onClicked: {
                confirm.hide()
                confirm.confirmed(confirm.url)
            }
        }
    }
}
