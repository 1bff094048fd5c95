import QtQuick 2.15
import Style 1.0

// One action of the tab strip: a glyph over its label, white on yellow when
// selected, with an optional red count badge.
Rectangle {
    id: action

    property string text: ""
    property string glyph: ""
    property bool selected: false
    property int badge: 0

    signal triggered()

    color: selected ? StyleDalven.yellow : "transparent"
    Accessible.role: Accessible.PageTab
    Accessible.name: text
    Accessible.selected: selected
    Accessible.onPressAction: triggered()

    Column {
        anchors.centerIn: parent
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: action.glyph
            color: action.selected ? "white" : "black"
            font.pixelSize: 26 * StyleDalven.scale
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: action.text
            color: action.selected ? "white" : "black"
            font: StyleDalven.fontTextSmallBold
        }
    }

    Rectangle {
        visible: action.badge > 0
        anchors.right: parent.right
        anchors.rightMargin: parent.width * 0.2
        anchors.top: parent.top
        anchors.topMargin: 6 * StyleDalven.scale
        width: Math.max(height, badgeText.implicitWidth + 8 * StyleDalven.scale)
        height: 20 * StyleDalven.scale
        radius: height / 2
        color: StyleDalven.red
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: action.badge
            color: "white"
            font: StyleDalven.fontTextSmallBold
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: action.triggered()
    }
}
