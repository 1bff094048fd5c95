import QtQuick 2.15
import Style 1.0

// The dashed line between an order's pick-up and drop-off places: a few
// small rectangles, cheaper to create in list rows than a painted canvas.
Column {
    id: connector
    property color color: StyleDalven.light_gray
    property int dashes: 3
    spacing: 3 * StyleDalven.scale
    Repeater {
        model: connector.dashes
        Rectangle { width: 2 * StyleDalven.scale; height: 4 * StyleDalven.scale; color: connector.color }
    }
}
