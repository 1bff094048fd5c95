import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0

// The card that offers a new order to the driver for a few seconds. The
// order screens give it its content; the window only shows and hides it.
Overlay {
    id: newOrderPopup

    property int secondsLeft: 0

    modal: true
    anchors.fill: parent
    visible: shown

    function show(seconds) {
        secondsLeft = Math.max(0, parseInt(seconds) || 0)
        state = "show"
        countdown.restart()
    }

    function hide() {
        countdown.stop()
        state = "hidden"
        main.dataCore.unlockNotificationOrder()
    }

    Timer {
        id: countdown
        interval: 1000
        repeat: true
        onTriggered: {
            newOrderPopup.secondsLeft -= 1
            if (newOrderPopup.secondsLeft <= 0)
                newOrderPopup.hide()
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 40 * StyleDalven.scale
        height: column.height + 40 * StyleDalven.scale
        radius: 16 * StyleDalven.scale
        color: StyleDalven.dark_gray
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 40 * StyleDalven.scale
            spacing: 12 * StyleDalven.scale
            Text {
                width: parent.width
                text: "Nouvelle course"
                color: StyleDalven.white
                font: StyleDalven.fontHeading22
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                objectName: "newOrderSeconds"
                width: parent.width
                text: newOrderPopup.secondsLeft + " s"
                color: StyleDalven.yellow
                font: StyleDalven.fontHeading
                horizontalAlignment: Text.AlignHCenter
            }
            KorrivantoButton {
                objectName: "newOrderClose"
                width: parent.width
                text: "Fermer"
                onClicked: newOrderPopup.hide()
            }
        }
    }
}
