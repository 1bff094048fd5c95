import QtQuick 2.15
import Style 1.0

// One wheel of a picker: the row in the middle band is the chosen one.
ListView {
    id: column

    property var labels: []
    property int rowHeight: 40 * StyleDalven.scale
    readonly property int selectedIndex: currentIndex

    signal moved()

    function select(i) {
        currentIndex = Math.max(0, Math.min(i, labels.length - 1))
        positionViewAtIndex(currentIndex, ListView.Center)
    }

    height: rowHeight * 5
    clip: true
    model: labels.length
    snapMode: ListView.SnapToItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: height / 2 - rowHeight / 2
    preferredHighlightEnd: height / 2 + rowHeight / 2
    highlight: Rectangle { color: StyleDalven.dark_gray; radius: 6 * StyleDalven.scale }
    onMovementEnded: moved()
    Accessible.role: Accessible.List

    delegate: Text {
        required property int index
        width: column.width
        height: column.rowHeight
        text: column.labels[index]
        color: index === column.currentIndex ? StyleDalven.yellow : StyleDalven.white
        font: StyleDalven.fontTextMedium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.ListItem
        Accessible.name: text
        Accessible.selected: index === column.currentIndex
        MouseArea { anchors.fill: parent; onClicked: { column.select(index); column.moved() } }
    }
}
