import QtQuick 2.15
import Style 1.0

// A labelled on/off switch; a tap toggles it.
Item {
    id: input

    property string placeholderText: ""
    property bool checked: false
    property bool initialized: false

    signal clickedinput()

    implicitWidth: 300 * StyleDalven.scale
    implicitHeight: 50 * StyleDalven.scale

    Accessible.role: Accessible.CheckBox
    Accessible.name: placeholderText
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: toggle()
    Accessible.onPressAction: toggle()

    function toggle() {
        if (!enabled)
            return
        checked = !checked
        clickedinput()
    }

    Text {
        anchors.left: parent.left
        anchors.right: track.left
        anchors.rightMargin: 10 * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        text: input.placeholderText
        color: StyleDalven.white
        font: StyleDalven.fontText
        elide: Text.ElideRight
    }

    Rectangle {
        id: track
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 50 * StyleDalven.scale
        height: 28 * StyleDalven.scale
        radius: height / 2
        color: input.checked ? StyleDalven.green : StyleDalven.light_gray

        Rectangle {
            width: parent.height - 6 * StyleDalven.scale
            height: width
            radius: width / 2
            y: 3 * StyleDalven.scale
            x: input.checked ? parent.width - width - 3 * StyleDalven.scale : 3 * StyleDalven.scale
            color: StyleDalven.white
            Behavior on x { NumberAnimation { duration: StyleDalven.shortDuration } }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: input.toggle()
    }
}
