import QtQuick 2.15
import Style 1.0

// The suggestions under (or over) a search field.
Rectangle {
    id: list

    property alias model: view.model
    property string textRole: "displayText"
    property int maxRows: 5

    signal picked(int index)

    height: Math.min(view.count, maxRows) * 44 * StyleDalven.scale
    visible: view.count > 0
    color: StyleDalven.dark_gray
    radius: 8 * StyleDalven.scale
    z: 50

    ListView {
        id: view
        anchors.fill: parent
        clip: true
        delegate: Item {
            id: row
            required property int index
            required property var model
            objectName: list.objectName !== "" ? list.objectName + index : ""
            width: view.width
            height: 44 * StyleDalven.scale
            Accessible.role: Accessible.ListItem
            Accessible.name: label.text
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                x: 12 * StyleDalven.scale
                width: parent.width - 24 * StyleDalven.scale
                text: row.model[list.textRole] === undefined ? "" : row.model[list.textRole]
                color: StyleDalven.white
                font: StyleDalven.fontText
                elide: Text.ElideRight
            }
            MouseArea { anchors.fill: parent; onClicked: list.picked(row.index) }
        }
    }
}
