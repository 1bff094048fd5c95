import QtQuick 2.15
import Style 1.0

// A transparent round box with a dot when checked.
Rectangle {
    id: box
    property bool checked: false

    implicitWidth: 24 * StyleDalven.scale
    implicitHeight: implicitWidth
    radius: width / 2
    color: "transparent"
    border.width: 2 * StyleDalven.scale
    border.color: checked ? StyleDalven.yellow : StyleDalven.light_gray

    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked

    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 0.5
        height: width
        radius: width / 2
        color: StyleDalven.yellow
        visible: box.checked
    }
}
