import QtQuick 2.15
import QtGraphicalEffects 1.15
import Style 1.0

// A row of tabs; the selected one is underlined by a glowing yellow cursor.
// `tabs` is a list of {id, label, badge}.
Row {
    id: tabRow

    property var tabs: []
    property string selectedtab: ""
    property bool small: false
    property int badgeCount: 0

    signal tabClicked(string tab)

    height: (small ? 40 : 50) * StyleDalven.scale

    Repeater {
        model: tabRow.tabs
        delegate: Item {
            required property var modelData
            readonly property bool selected: tabRow.selectedtab === modelData.id
            objectName: "tab_" + modelData.id
            width: tabRow.width / Math.max(1, tabRow.tabs.length)
            height: tabRow.height
            Accessible.role: Accessible.PageTab
            Accessible.name: modelData.label
            Accessible.selected: selected

            Row {
                id: labelRow
                anchors.centerIn: parent
                spacing: 4 * StyleDalven.scale
                // A label shrinks to leave room for its neighbours rather than run into them.
                Text {
                    width: Math.min(implicitWidth, parent.parent.width - 8 * StyleDalven.scale
                                    - (badge.visible ? badge.width + labelRow.spacing : 0))
                    text: modelData.label
                    color: selected ? StyleDalven.white : StyleDalven.light_gray
                    font: tabRow.small ? StyleDalven.fontTextSmallBold : StyleDalven.fontText
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 5
                    elide: Text.ElideRight
                }
                Rectangle {
                    id: badge
                    visible: modelData.badge === true && tabRow.badgeCount > 0
                    width: Math.max(height, count.implicitWidth + 8 * StyleDalven.scale)
                    height: 18 * StyleDalven.scale
                    radius: height / 2
                    color: StyleDalven.red
                    Text {
                        id: count
                        anchors.centerIn: parent
                        text: tabRow.badgeCount
                        color: StyleDalven.white
                        font: StyleDalven.fontTextSmall
                    }
                }
            }
            Rectangle {
                id: cursor
                visible: selected
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width * 0.6
                height: 3 * StyleDalven.scale
                radius: height / 2
                color: StyleDalven.yellow
            }
            Glow {
                visible: selected && !tabRow.small
                anchors.fill: cursor
                source: cursor
                radius: 6
                color: StyleDalven.yellow
            }
            MouseArea {
                anchors.fill: parent
                onClicked: tabRow.tabClicked(modelData.id)
            }
        }
    }
}
