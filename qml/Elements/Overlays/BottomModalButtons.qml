import QtQuick 2.15
import QtQuick.Window 2.15
import Style 1.0

// An action sheet of up to three buttons sliding up from the bottom over a
// dimming mask. A tap on the mask or on a button hides it.
Overlay {
    id: sheet

    property string button1Text: ""
    property string button2Text: ""
    property string button3Text: ""
    property color button1Color: StyleDalven.blue
    property color button2Color: StyleDalven.blue
    property color button3Color: StyleDalven.red
    property bool button1Bold: false
    property bool button2Bold: false
    property bool button3Bold: true
    property bool button1visible: true
    property bool button2visible: true
    property bool button3visible: true
    property int nbButtons: 3
    property string title: ""

    signal button1Clicked()
    signal button2Clicked()
    signal button3Clicked()
    // A file chosen through selectPhotoFromLibrary().
    signal photoSelected(url fileUrl)

    anchors.fill: parent
    modal: true
    closeOnMask: true

    function showButtons() { show() }
    function hideButtons() { hide() }

    // The desktop file dialog is created only when first needed.
    function selectPhotoFromLibrary() {
        hideButtons()
        fileDialogLoader.active = true
        fileDialogLoader.item.open()
    }

    Column {
        id: panel
        width: parent.width - 20 * StyleDalven.scale
        x: 10 * StyleDalven.scale
        y: sheet.shown ? sheet.height - height : sheet.height
        Behavior on y { NumberAnimation { duration: StyleDalven.smallDuration; easing.type: Easing.InOutQuad } }
        spacing: 8 * StyleDalven.scale
        bottomPadding: 10 * StyleDalven.scale + StyleDalven.bottomMargin

        Text {
            width: parent.width
            visible: sheet.title !== ""
            text: sheet.title
            color: StyleDalven.white
            font: StyleDalven.fontTextMedium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }

        Repeater {
            model: [
                { text: sheet.button1Text, color: sheet.button1Color, bold: sheet.button1Bold, shown: sheet.button1visible },
                { text: sheet.button2Text, color: sheet.button2Color, bold: sheet.button2Bold, shown: sheet.button2visible },
                { text: sheet.button3Text, color: sheet.button3Color, bold: sheet.button3Bold, shown: sheet.button3visible }
            ]
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: sheet.objectName !== "" ? sheet.objectName + "Button" + (index + 1) : ""
                width: panel.width
                height: 56 * StyleDalven.scale
                radius: 12 * StyleDalven.scale
                visible: modelData.shown
                color: StyleDalven.white
                Accessible.role: Accessible.Button
                Accessible.name: modelData.text
                Accessible.onPressAction: activate()
                function activate() {
                    sheet.hideButtons()
                    if (index === 0) sheet.button1Clicked()
                    else if (index === 1) sheet.button2Clicked()
                    else sheet.button3Clicked()
                }
                Text {
                    anchors.centerIn: parent
                    text: modelData.text
                    color: modelData.color
                    font.family: "Poppins"
                    font.pointSize: Math.max(1, 16 * StyleDalven.fontScale)
                    font.bold: modelData.bold
                }
                MouseArea { anchors.fill: parent; onClicked: parent.activate() }
            }
        }
    }

    Loader {
        id: fileDialogLoader
        active: false
        sourceComponent: Component {
            PhotoFileDialog {
                onAccepted: sheet.photoSelected(fileUrl)
            }
        }
    }
}
