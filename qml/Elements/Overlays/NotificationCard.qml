import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0

// A received notification: its title and text, "Voir" opens its destination.
Item {
    id: root

    property string title: "Se connecter"
    property string text: ""
    property string destination: ""
    readonly property bool shown: card.shown

    anchors.fill: parent
    visible: card.shown || card.opacity > 0

    function show(ptitle, ptext, pdestination) {
        title = ptitle
        text = ptext
        destination = pdestination
        card.shown = true
    }
    function hide() { card.shown = false }

    ModalMask {
        z: 10000
        color: "white"
        shownOpacity: 0.3
        shown: card.shown
    }

    CardPanel {
        id: card
        objectName: "notificationCard"
        z: 10010
        anchors.centerIn: parent
        width: parent.width - 40 * StyleDalven.scale
        height: column.height + 40 * StyleDalven.scale

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 40 * StyleDalven.scale
            spacing: 12 * StyleDalven.scale
            Text {
                objectName: "notificationTitle"
                width: parent.width
                text: root.title
                font: StyleDalven.fontHeading22
                wrapMode: Text.WordWrap
            }
            Text {
                objectName: "notificationText"
                width: parent.width
                text: root.text
                font: StyleDalven.fontText
                wrapMode: Text.WordWrap
            }
            Row {
                spacing: 12 * StyleDalven.scale
                anchors.horizontalCenter: parent.horizontalCenter
                KorrivantoButton {
                    objectName: "notificationCancel"
                    width: (column.width - 12 * StyleDalven.scale) / 2
                    text: "Annuler"
                    color: StyleDalven.light_gray
                    textColor: StyleDalven.white
                    onClicked: root.hide()
                }
                KorrivantoButton {
                    objectName: "notificationSee"
                    property string destination: root.destination
                    width: (column.width - 12 * StyleDalven.scale) / 2
                    text: "Voir"
                    onClicked: {
                        cm.receiveNotification(destination)
                        root.hide()
                    }
                }
            }
        }
    }
}
