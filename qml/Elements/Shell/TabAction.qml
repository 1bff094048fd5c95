import QtQuick 2.15
import Style 1.0

// One action of the tab strip: its icon over its label, white on a dark
// block under a yellow bar when selected, black on the bar otherwise, with
// an optional red count badge. The strip is chrome: its labels keep their
// size whatever the zoom, and shrink to fit a narrow window.
Item {
    id: action

    property string text: ""
    // The icon's name under qrc:/images/, without its colour ("home").
    property string icon: ""
    property bool selected: false
    property int badge: 0

    signal triggered()

    Accessible.role: Accessible.PageTab
    Accessible.name: text
    Accessible.selected: selected
    Accessible.onPressAction: triggered()

    Rectangle {
        visible: action.selected
        anchors.fill: parent
        color: StyleDalven.dark_gray
        Rectangle {
            width: parent.width
            height: 4 * StyleDalven.scale
            color: StyleDalven.yellow
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 2 * StyleDalven.scale
        Image {
            id: iconImage
            anchors.horizontalCenter: parent.horizontalCenter
            width: 26 * StyleDalven.scale
            height: width
            source: action.icon === "" ? ""
                  : "qrc:/images/" + action.icon + (action.selected ? "-white" : "-black") + ".png"
            sourceSize: Qt.size(96, 96)
            fillMode: Image.PreserveAspectFit
        }
        Text {
            width: parent.width - 6 * StyleDalven.scale
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: action.text
            color: action.selected ? "white" : "black"
            font: StyleDalven.fontTextSmallBold_base
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 5
            elide: Text.ElideRight
        }
    }

    Rectangle {
        visible: action.badge > 0
        x: parent.width / 2 + iconImage.width / 4
        y: 6 * StyleDalven.scale
        width: Math.max(height, badgeText.implicitWidth + 8 * StyleDalven.scale)
        height: badgeText.implicitHeight + 2 * StyleDalven.scale
        radius: height / 2
        color: StyleDalven.red
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: action.badge
            color: "white"
            font: StyleDalven.fontTextSmallBold_base
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: action.triggered()
    }
}
