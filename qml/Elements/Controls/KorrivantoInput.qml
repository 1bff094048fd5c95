import QtQuick 2.15
import Style 1.0

// A one-line (or multi-line) text field with its placeholder as label.
Item {
    id: root

    property string placeholderText: ""
    property int inputMethodHints: Qt.ImhNone
    property bool isPassword: false
    property bool multiline: false
    property string text: ""
    property bool hasFocus: multiline ? area.activeFocus : field.activeFocus
    property int enterkeyType: Qt.EnterKeyDefault
    property color textColor: StyleDalven.white
    property string prefix: ""
    property Item container: null
    property bool initialized: false
    property bool displayChevron: true
    property int textAlignment: Text.AlignLeft
    property bool hideInfo: false
    property string initValue: ""
    property int maximumLength: 32767
    property alias regex: field.validator

    signal accepted()
    signal valueChanged(string text)

    implicitWidth: 300 * StyleDalven.scale
    implicitHeight: multiline ? 120 * StyleDalven.scale : 56 * StyleDalven.scale

    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText
    Accessible.passwordEdit: isPassword

    function editor() { return multiline ? area : field }

    function getValue() { return editor().text }

    function setValue(value) {
        var t = (value === undefined || value === null) ? "" : String(value)
        editor().text = t
        text = t
        // A long value shows its beginning, not its end, until it is edited.
        if (!multiline && !field.activeFocus)
            field.cursorPosition = 0
    }

    function clearValue() { setValue("") }

    // Keeps the first characters and replaces every later digit by "x".
    function showFormatNumberHide() {
        var value = getValue()
        if (value.length <= 6)
            return value
        return value.substring(0, 6) + value.substring(6).replace(/[0-9]/g, "x")
    }

    function focusInput() { editor().forceActiveFocus() }

    // Scrolls the container (a Flickable) so that the focused field shows,
    // with room below it for a phone's keyboard.
    function revealInContainer() {
        if (!container || container.contentY === undefined)
            return
        var top = root.mapToItem(container.contentItem, 0, 0).y
        var room = container.height / 2
        if (top + root.height > container.contentY + room || top < container.contentY)
            container.contentY = Math.max(0, Math.min(top - 20 * StyleDalven.scale,
                                                      container.contentHeight - container.height))
    }
    onHasFocusChanged: if (hasFocus) revealInContainer()

    Component.onCompleted: {
        if (initValue !== "")
            setValue(initValue)
        initialized = true
    }

    Rectangle {
        id: background
        anchors.fill: parent
        radius: 8 * StyleDalven.scale
        color: StyleDalven.dark_gray
        border.width: root.hasFocus ? 1 : 0
        border.color: StyleDalven.yellow
    }

    Text {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: 12 * StyleDalven.scale
        anchors.top: parent.top
        anchors.topMargin: 4 * StyleDalven.scale
        text: root.placeholderText
        color: StyleDalven.light_gray
        font: StyleDalven.fontTextSmall
        visible: root.getValueLength() > 0 || root.hasFocus
    }

    function getValueLength() { return multiline ? area.length : field.length }

    Text {
        id: bigPlaceholder
        anchors.left: parent.left
        anchors.leftMargin: 12 * StyleDalven.scale
        anchors.verticalCenter: root.multiline ? undefined : parent.verticalCenter
        anchors.top: root.multiline ? parent.top : undefined
        anchors.topMargin: 12 * StyleDalven.scale
        text: root.placeholderText
        color: StyleDalven.light_gray
        font: StyleDalven.fontText
        visible: !label.visible
    }

    Row {
        id: line
        visible: !root.multiline
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12 * StyleDalven.scale
        anchors.rightMargin: 12 * StyleDalven.scale
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8 * StyleDalven.scale
        spacing: 4 * StyleDalven.scale

        Text {
            id: prefixText
            text: root.prefix
            visible: root.prefix !== ""
            color: root.textColor
            font: StyleDalven.fontText
        }

        TextInput {
            id: field
            objectName: root.objectName !== "" ? root.objectName + "Field" : ""
            width: line.width - (prefixText.visible ? prefixText.width + line.spacing : 0)
            color: masked.visible ? "transparent" : root.textColor
            font: StyleDalven.fontText
            echoMode: root.isPassword ? TextInput.Password : TextInput.Normal
            inputMethodHints: root.inputMethodHints
            maximumLength: root.maximumLength
            horizontalAlignment: root.textAlignment
            selectByMouse: true
            clip: true
            EnterKey.type: root.enterkeyType
            onTextChanged: {
                root.text = text
                root.valueChanged(text)
            }
            onAccepted: root.accepted()
            onActiveFocusChanged: if (!activeFocus) cursorPosition = 0
        }
    }

    Text {
        id: masked
        anchors.fill: line
        visible: root.hideInfo && !root.hasFocus && field.length > 0 && !root.multiline
        text: visible ? root.showFormatNumberHide() : ""
        color: root.textColor
        font: StyleDalven.fontText
        horizontalAlignment: root.textAlignment
    }

    Flickable {
        id: areaFlick
        visible: root.multiline
        anchors.fill: parent
        anchors.margins: 12 * StyleDalven.scale
        anchors.topMargin: 22 * StyleDalven.scale
        contentHeight: area.paintedHeight
        clip: true

        TextEdit {
            id: area
            width: areaFlick.width
            color: root.textColor
            font: StyleDalven.fontText
            wrapMode: TextEdit.Wrap
            inputMethodHints: root.inputMethodHints
            horizontalAlignment: root.textAlignment
            selectByMouse: true
            enabled: root.multiline && root.enabled
            onTextChanged: {
                if (!root.multiline)
                    return
                if (length > root.maximumLength)
                    remove(root.maximumLength, length)
                root.text = text
                root.valueChanged(text)
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: !root.hasFocus
        onClicked: root.focusInput()
    }
}
