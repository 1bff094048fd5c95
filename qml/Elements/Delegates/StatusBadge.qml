import QtQuick 2.15
import Style 1.0

// An order's status label, upper-cased on a tinted block of its colour.
Item {
    id: badge
    property string status: ""
    readonly property color tint: main.dataCore.getOrderStatusColor(status)

    implicitWidth: label.implicitWidth + 16 * StyleDalven.scale
    implicitHeight: label.implicitHeight + 8 * StyleDalven.scale

    Rectangle {
        anchors.fill: parent
        radius: 4 * StyleDalven.scale
        color: badge.tint
        opacity: 0.25
    }
    Text {
        id: label
        objectName: "statusLabel"
        anchors.centerIn: parent
        text: main.dataCore.getOrderStatusLabel(badge.status).toUpperCase()
        color: badge.tint
        font: StyleDalven.fontTextSmallBold
    }
}
