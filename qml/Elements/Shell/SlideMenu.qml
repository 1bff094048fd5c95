import QtQuick 2.15
import Style 1.0

// A menu sliding in from the left; its entries go in the scrolling column.
Rectangle {
    id: menu

    default property alias entries: column.data
    property alias header: headerSlot.data

    width: Math.min(parent.width * 0.8, 320 * StyleDalven.scale)
    height: parent.height
    x: state === "opened" ? 0 : -width
    color: StyleDalven.dark_gray
    state: "closed"
    states: [ State { name: "closed" }, State { name: "opened" } ]
    Behavior on x { NumberAnimation { duration: StyleDalven.smallDuration; easing.type: Easing.InOutQuad } }

    MouseArea { anchors.fill: parent }

    Item {
        id: headerSlot
        anchors.top: parent.top
        anchors.topMargin: StyleDalven.topMargin
        width: parent.width
        height: childrenRect.height
    }

    Flickable {
        anchors.top: headerSlot.bottom
        anchors.topMargin: 10 * StyleDalven.scale
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + StyleDalven.bottomMargin
        clip: true
        Column {
            id: column
            width: parent.width
        }
    }
}
