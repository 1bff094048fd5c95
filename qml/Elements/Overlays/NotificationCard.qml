import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0

// A received notification: its title and text, "Voir" opens its destination.
ModalCard {
    id: root

    property string title: "Se connecter"
    property string text: ""
    property string destination: ""

    function show(ptitle, ptext, pdestination) {
        title = ptitle
        text = ptext
        destination = pdestination
        state = "show"
    }

    card.objectName: "notificationCard"
    card.width: root.width - 40 * StyleDalven.scale
    card.height: column.height + 40 * StyleDalven.scale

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
