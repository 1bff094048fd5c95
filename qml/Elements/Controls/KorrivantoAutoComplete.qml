import QtQuick 2.15
import Style 1.0

// A text field whose page supplies suggestions once enough is typed; picking
// one sets the selected value.
Item {
    id: inputAutocomplete

    property string selectedValue: ""
    property string selectedText: ""
    property bool hasFocus: input.hasFocus
    property int enterkeyType: Qt.EnterKeyDefault
    property string placeholderText: ""
    property int minLength: 3
    property int inputMethodHints: Qt.ImhNone
    property bool hideInfo: false
    property bool textHasChanged: false
    property string initValue: ""
    property Item container: null

    signal accepted()
    signal textChanged(string text)
    signal clickEntry(string value)

    implicitWidth: 300 * StyleDalven.scale
    implicitHeight: 56 * StyleDalven.scale

    Accessible.role: Accessible.EditableText
    Accessible.name: placeholderText

    ListModel { id: suggestions }

    function clearModel() { suggestions.clear() }
    function setModel(items) {
        suggestions.clear()
        appendSuggestions(items)
    }
    function appendSuggestions(items) {
        var list = items || []
        for (var i = 0; i < (list.count !== undefined ? list.count : list.length); ++i) {
            var it = list.get !== undefined ? list.get(i) : list[i]
            suggestions.append({ displayText: String(it.displayText), modelValue: String(it.modelValue) })
        }
    }
    function getModelIndex() {
        for (var i = 0; i < suggestions.count; ++i) {
            if (suggestions.get(i).modelValue === selectedValue)
                return i
        }
        return -1
    }
    function showFormatNumberHide() { return input.showFormatNumberHide() }
    function setText(text) {
        settingText = true
        input.setValue(text)
        selectedText = text
        settingText = false
    }
    function getValue() { return input.getValue() }
    function focusInput() { input.focusInput() }

    property bool settingText: false

    function pick(i) {
        var row = suggestions.get(i)
        setText(row.displayText)
        selectedValue = row.modelValue
        suggestions.clear()
        accepted()
        clickEntry(selectedValue)
    }

    Component.onCompleted: if (initValue !== "") setText(initValue)

    KorrivantoInput {
        id: input
        objectName: inputAutocomplete.objectName !== "" ? inputAutocomplete.objectName + "Input" : ""
        anchors.fill: parent
        placeholderText: inputAutocomplete.placeholderText
        inputMethodHints: inputAutocomplete.inputMethodHints
        enterkeyType: inputAutocomplete.enterkeyType
        hideInfo: inputAutocomplete.hideInfo
        onValueChanged: {
            if (inputAutocomplete.settingText)
                return
            inputAutocomplete.textHasChanged = true
            inputAutocomplete.selectedValue = ""
            inputAutocomplete.selectedText = text
            if (text.length >= inputAutocomplete.minLength)
                inputAutocomplete.textChanged(text)
            else
                suggestions.clear()
        }
        onAccepted: inputAutocomplete.accepted()
    }

    SuggestionList {
        objectName: inputAutocomplete.objectName !== "" ? inputAutocomplete.objectName + "Suggestion" : ""
        parent: inputAutocomplete.container ? inputAutocomplete.container : inputAutocomplete
        x: inputAutocomplete.container ? 0 : 0
        y: inputAutocomplete.container ? 0 : inputAutocomplete.height
        width: inputAutocomplete.container ? parent.width : inputAutocomplete.width
        model: suggestions
        onPicked: inputAutocomplete.pick(index)
    }
}
