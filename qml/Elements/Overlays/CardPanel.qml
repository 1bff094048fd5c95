import QtQuick 2.15
import Style 1.0

// A white rounded card with a soft shadow, faded in and out by `shown`.
Item {
    id: card
    property bool shown: false
    default property alias content: body.data
    property alias color: body.color

    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: StyleDalven.shortDuration } }

    Rectangle {
        anchors.fill: body
        anchors.topMargin: 3
        anchors.leftMargin: 2
        anchors.rightMargin: -2
        anchors.bottomMargin: -4
        radius: body.radius
        color: "#40000000"
    }
    Rectangle {
        id: body
        anchors.fill: parent
        radius: 14 * StyleDalven.scale
        color: StyleDalven.white
    }
}
