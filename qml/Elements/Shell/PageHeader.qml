import QtQuick 2.15
import Style 1.0

// A page's top bar: back arrow and title.
Item {
    id: header

    property string title: ""
    property bool showBack: true

    signal back()

    width: parent ? parent.width : 0
    height: StyleDalven.topMargin + 50 * StyleDalven.scale

    Item {
        id: backButton
        objectName: "backButton"
        visible: header.showBack
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 50 * StyleDalven.scale
        height: 50 * StyleDalven.scale
        Accessible.role: Accessible.Button
        Accessible.name: "Retour"
        Accessible.onPressAction: header.back()
        Image {
            anchors.centerIn: parent
            width: 24 * StyleDalven.scale
            height: width
            source: "qrc:/images/chevron-left-white.png"
            asynchronous: true
            fillMode: Image.PreserveAspectFit
        }
        MouseArea { anchors.fill: parent; onClicked: header.back() }
    }

    Text {
        anchors.left: backButton.right
        anchors.right: parent.right
        anchors.rightMargin: 20 * StyleDalven.scale
        anchors.verticalCenter: backButton.verticalCenter
        text: header.title
        color: StyleDalven.white
        font: StyleDalven.fontHeading22
        elide: Text.ElideRight
    }
}
