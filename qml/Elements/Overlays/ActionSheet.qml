import QtQuick 2.15
import Style 1.0

// A bottom sheet with a title and a column of choices over a dimming mask.
// `actions` is a list of {id, text, color, detail}; a choice without an id is
// shown but takes no tap (history lines).
Overlay {
    id: sheet

    property string title: ""
    property var actions: []

    signal triggered(string id)

    anchors.fill: parent
    modal: true
    closeOnMask: true

    Rectangle {
        id: panel
        width: parent.width
        height: Math.min(sheet.height * 0.8, column.implicitHeight + 20 * StyleDalven.scale)
        y: sheet.shown ? sheet.height - height : sheet.height
        Behavior on y { NumberAnimation { duration: StyleDalven.smallDuration; easing.type: Easing.InOutQuad } }
        radius: 12 * StyleDalven.scale
        color: StyleDalven.white
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            anchors.margins: 10 * StyleDalven.scale
            contentHeight: column.implicitHeight
            clip: true
            Column {
                id: column
                width: parent.width
                spacing: 2 * StyleDalven.scale
                Text {
                    width: parent.width
                    visible: sheet.title !== ""
                    text: sheet.title
                    horizontalAlignment: Text.AlignHCenter
                    color: StyleDalven.gray
                    font: StyleDalven.fontTextSmallBold
                    height: implicitHeight + 10 * StyleDalven.scale
                }
                Repeater {
                    model: sheet.actions
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "sheetAction_" + (modelData.id || modelData.text)
                        width: column.width
                        height: Math.max(48 * StyleDalven.scale, label.implicitHeight + detail.implicitHeight + 16 * StyleDalven.scale)
                        color: area.pressed ? StyleDalven.grayhl : "transparent"
                        radius: 6 * StyleDalven.scale
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.text
                        Text {
                            id: detail
                            visible: text !== ""
                            anchors.left: parent.left
                            anchors.leftMargin: 8 * StyleDalven.scale
                            y: 6 * StyleDalven.scale
                            text: modelData.detail || ""
                            color: StyleDalven.gray
                            font: StyleDalven.fontTextSmall
                        }
                        Text {
                            id: label
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.margins: 8 * StyleDalven.scale
                            anchors.verticalCenter: detail.visible ? undefined : parent.verticalCenter
                            anchors.top: detail.visible ? detail.bottom : undefined
                            text: modelData.text
                            wrapMode: Text.Wrap
                            horizontalAlignment: detail.visible ? Text.AlignLeft : Text.AlignHCenter
                            color: modelData.color !== undefined ? modelData.color : StyleDalven.blue
                            font: StyleDalven.fontTextMedium
                        }
                        MouseArea {
                            id: area
                            anchors.fill: parent
                            enabled: modelData.id !== undefined && modelData.id !== ""
                            onClicked: {
                                sheet.hide()
                                sheet.triggered(modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
