import QtQuick 2.15
import Style 1.0

// An icon with its label that acts as an on/off switch in a tile.
Item {
    id: switchButton
    property string text: ""
    property string iconSource: ""
    signal clicked()
    width: 90 * StyleDalven.scale
    height: column.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: text
    Column {
        id: column
        width: parent.width
        spacing: 4 * StyleDalven.scale
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40 * StyleDalven.scale
            height: width
            source: switchButton.iconSource
            asynchronous: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: switchButton.text
            color: StyleDalven.white
            font: StyleDalven.fontTextSmall
            // Zoomed labels take a second line rather than run into the next switch.
            wrapMode: Text.WordWrap
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: switchButton.clicked()
    }
}
