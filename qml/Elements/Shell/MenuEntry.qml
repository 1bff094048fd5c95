import QtQuick 2.15
import Style 1.0

// One row of a slide-in menu: an optional icon and a label.
Item {
    id: entry

    property string text: ""
    property string icon: ""
    property int indent: 0

    signal triggered()

    width: parent ? parent.width : 0
    height: visible ? 48 * StyleDalven.scale : 0
    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    Accessible.onPressAction: triggered()

    Image {
        id: iconImage
        visible: entry.icon !== ""
        anchors.left: parent.left
        anchors.leftMargin: (20 + entry.indent) * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        width: 22 * StyleDalven.scale
        height: width
        source: entry.icon
        asynchronous: true
        fillMode: Image.PreserveAspectFit
    }
    Text {
        anchors.left: iconImage.visible ? iconImage.right : parent.left
        anchors.leftMargin: iconImage.visible ? 14 * StyleDalven.scale : (20 + entry.indent) * StyleDalven.scale
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: entry.text
        color: StyleDalven.white
        font: StyleDalven.fontTextMedium
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        onClicked: entry.triggered()
    }
}
