import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0

// The window's confirmation dialog: title, text, optional picture and
// optional input, a cancel and an OK button.
Overlay {
    id: popup

    property string title: ""
    property string message: ""
    property string imageUrl: ""
    // "" (no input), "text", "number" or "tel".
    property string inputKind: ""
    property string cancelText: "Annuler"
    property string okText: "Ok"
    property bool cancelButton: true
    property var confirmAction: null
    property var cancelAction: null

    modal: true
    anchors.fill: parent

    function hintsFor(kind) {
        if (kind === "number")
            return Qt.ImhDigitsOnly
        if (kind === "tel")
            return Qt.ImhDialableCharactersOnly
        return Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    }

    function open(options) {
        title = options.title || ""
        message = options.message || ""
        imageUrl = options.imageUrl || ""
        inputKind = options.inputKind || ""
        cancelText = options.cancelText || "Annuler"
        okText = options.okText || "Ok"
        cancelButton = options.cancelButton === true
        confirmAction = options.confirmAction || null
        cancelAction = options.cancelAction || null
        input.clearValue()
        state = "show"
    }

    function hide() {
        state = "hidden"
        input.clearValue()
    }

    function confirm() {
        var action = confirmAction
        var value = input.getValue()
        var withInput = inputKind !== ""
        hide()
        if (typeof action === "function") {
            if (withInput)
                action(value)
            else
                action()
        }
    }

    function cancel() {
        var action = cancelAction
        hide()
        if (typeof action === "function")
            action()
    }

    Rectangle {
        id: box
        objectName: "popupBox"
        z: 1200
        visible: popup.state === "show"
        anchors.centerIn: parent
        // A phone's card, also in a wide window.
        width: Math.min(parent.width, StyleDalven.designWidth * StyleDalven.scale) - 40 * StyleDalven.scale
        height: content.height + 40 * StyleDalven.scale
        radius: 16 * StyleDalven.scale
        color: StyleDalven.dark_gray

        Column {
            id: content
            anchors.centerIn: parent
            width: parent.width - 40 * StyleDalven.scale
            spacing: 14 * StyleDalven.scale

            Image {
                id: picture
                anchors.horizontalCenter: parent.horizontalCenter
                visible: popup.imageUrl !== ""
                source: popup.imageUrl
                width: parent.width * 0.6
                height: visible ? width * 0.6 : 0
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            Text {
                id: titleText
                objectName: "popupTitle"
                width: parent.width
                text: popup.title
                color: StyleDalven.white
                font: StyleDalven.fontHeading22
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            // A long message scrolls rather than push the buttons out of the window.
            Flickable {
                readonly property real otherHeight: (picture.visible ? picture.height + content.spacing : 0)
                    + titleText.height + content.spacing + (input.visible ? input.height + content.spacing : 0)
                    + buttons.height + content.spacing
                width: parent.width
                height: Math.max(0, Math.min(messageText.implicitHeight, popup.height - 80 * StyleDalven.scale - otherHeight))
                visible: messageText.text !== ""
                contentHeight: messageText.implicitHeight
                interactive: contentHeight > height
                clip: true
                Text {
                    id: messageText
                    objectName: "popupMessage"
                    width: content.width
                    text: popup.message
                    color: StyleDalven.white
                    font: StyleDalven.fontText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.2
                }
            }
            KorrivantoInput {
                id: input
                objectName: "popupInput"
                width: parent.width
                visible: popup.inputKind !== ""
                placeholderText: "Veuillez écrire ici..."
                inputMethodHints: popup.hintsFor(popup.inputKind)
                onAccepted: popup.confirm()
            }
            Row {
                id: buttons
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12 * StyleDalven.scale
                KorrivantoButton {
                    objectName: "popupCancel"
                    visible: popup.cancelButton
                    width: (content.width - 12 * StyleDalven.scale) / 2
                    text: popup.cancelText
                    color: StyleDalven.light_gray
                    textColor: StyleDalven.white
                    onClicked: popup.cancel()
                }
                KorrivantoButton {
                    objectName: "popupOk"
                    width: popup.cancelButton ? (content.width - 12 * StyleDalven.scale) / 2 : content.width
                    text: popup.okText
                    onClicked: popup.confirm()
                }
            }
        }
    }
}
