import QtQuick 2.15
import Style 1.0

// A message sliding up from the bottom, hidden after a few seconds.
Overlay {
    id: toast

    property string title: ""
    property string message: ""
    property color textColor: StyleDalven.white
    property alias hidePopupTimer: hidePopupTimer

    width: parent.width
    height: texts.height + 30 * StyleDalven.scale + StyleDalven.bottomMargin
    y: shown ? parent.height - height : parent.height
    visible: y < parent.height
    Behavior on y { NumberAnimation { duration: StyleDalven.shortDuration } }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: title + " " + message

    function show(ptitle, pmessage, pcolor, ptextColor) {
        title = ptitle
        message = pmessage
        color = pcolor
        textColor = ptextColor
        state = "show"
        hidePopupTimer.restart()
    }

    function hide() {
        state = "hidden"
        hidePopupTimer.stop()
    }

    Timer {
        id: hidePopupTimer
        interval: 5000
        onTriggered: toast.hide()
    }

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 15 * StyleDalven.scale
        Text {
            objectName: "toastTitle"
            width: parent.width
            text: toast.title
            color: toast.textColor
            font: StyleDalven.fontTextMedium
        }
        Text {
            objectName: "toastMessage"
            width: parent.width
            text: toast.message
            color: toast.textColor
            font: StyleDalven.fontText
            wrapMode: Text.WordWrap
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: toast.hide()
    }
}
