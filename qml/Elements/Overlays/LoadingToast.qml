import QtQuick 2.15
import Style 1.0

// Shown while a request is pending; it hides itself after at most 30 s so a
// lost answer never leaves it up.
Overlay {
    id: loading

    property string title: "Chargement en cours..."
    property string message: "Veuillez patienter."
    property alias hideLoadingPopupTimer: hideLoadingPopupTimer

    width: parent.width
    height: 70 * StyleDalven.scale + StyleDalven.bottomMargin
    y: shown ? parent.height - height : parent.height
    visible: y < parent.height
    color: StyleDalven.white
    Behavior on y { NumberAnimation { duration: StyleDalven.shortDuration } }

    Accessible.role: Accessible.ProgressBar
    Accessible.name: title

    function show(ptitle, pmessage) {
        title = ptitle
        message = pmessage
        hideLoadingPopupTimer.interval = 30000
        hideLoadingPopupTimer.restart()
        state = "show"
    }

    function hide() {
        hideLoadingPopupTimer.stop()
        state = "hidden"
    }

    Timer {
        id: hideLoadingPopupTimer
        interval: 5000
        onTriggered: loading.hide()
    }

    MouseArea { anchors.fill: parent } // a pending request blocks the bar's taps

    Image {
        id: spinner
        anchors.left: parent.left
        anchors.leftMargin: 20 * StyleDalven.scale
        anchors.top: parent.top
        anchors.topMargin: 20 * StyleDalven.scale
        width: 30 * StyleDalven.scale
        height: width
        source: "qrc:/images/loading-black.png"
        asynchronous: true
        RotationAnimator on rotation {
            running: loading.visible
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }

    Column {
        anchors.left: spinner.right
        anchors.leftMargin: 15 * StyleDalven.scale
        anchors.right: parent.right
        anchors.verticalCenter: spinner.verticalCenter
        Text {
            width: parent.width
            text: loading.title
            color: "black"
            font: StyleDalven.fontTextMedium
        }
        Text {
            width: parent.width
            text: loading.message
            color: StyleDalven.gray
            font: StyleDalven.fontText
        }
    }
}
