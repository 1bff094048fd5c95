import QtQuick 2.15
import Style 1.0

// A button that takes at most one click per second, and none while the
// window's loading toast shows (a request is pending).
Rectangle {
    id: button

    property string text: ""
    property color textColor: "black"
    property bool canClick: true
    property alias clickInterval: pressAndHoldTimer.interval
    property alias font: label.font

    signal clicked()

    implicitWidth: Math.max(120 * StyleDalven.scale, label.implicitWidth + 40 * StyleDalven.scale)
    implicitHeight: 50 * StyleDalven.scale
    radius: 8 * StyleDalven.scale
    color: StyleDalven.yellow
    opacity: enabled ? (mouse.pressed ? 0.8 : 1) : 0.5

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: tryClick()

    function loaderIsShown() {
        return typeof main !== "undefined" && main !== null && main.loaderShowed()
    }

    function tryClick() {
        if (!enabled)
            return
        if (!canClick || loaderIsShown()) {
            console.log("CAN'T CLICK!")
            return
        }
        canClick = false
        pressAndHoldTimer.restart()
        clicked()
    }

    Timer {
        id: pressAndHoldTimer
        interval: 1000
        onTriggered: button.canClick = true
    }

    Text {
        id: label
        anchors.fill: parent
        anchors.margins: 4 * StyleDalven.scale
        text: button.text
        color: button.textColor
        font: StyleDalven.fontButtonText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 6
        elide: Text.ElideRight
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.tryClick()
    }
}
