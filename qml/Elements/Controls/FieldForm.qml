import QtQuick 2.15

// A form described by a table of fields, so that a form page names each field
// once. Each entry of `fields`:
//   name      the input's name; the input's objectName is name + "Input"
//             (name + "Combobox" for a choice)
//   label     its placeholder text
//   kind      "text" (default), "email", "tel", "number", "password" or "choice"
//   field     the member of `record` it shows and receives
//   writeOnly true: the input starts empty and is not filled from the record
//   visible   false hides it (default true)
//   model, textRole, valueRole   the choices of a "choice" field
// load() fills the inputs from `record`, save() writes them back into it.
// Enter in an input moves to the next one.
Column {
    id: form

    property var fields: []
    property var record: ({})
    // Where an input with the focus keeps itself visible.
    property Item container
    // Where a choice opens its list.
    property Item choiceContainer

    function input(name) {
        for (var i = 0; i < inputs.count; ++i) {
            var loader = inputs.itemAt(i)
            if (loader && loader.spec.name === name)
                return loader.item
        }
        return null
    }

    function value(spec) {
        var v = record ? record[spec.field] : undefined
        return v === undefined || v === null ? "" : v
    }

    function load() {
        for (var i = 0; i < inputs.count; ++i) {
            var loader = inputs.itemAt(i)
            var spec = loader.spec
            if (spec.kind === "choice")
                loader.item.setValue(value(spec))
            else if (spec.writeOnly)
                loader.item.clearValue()
            else
                loader.item.setValue(value(spec))
        }
    }

    function save() {
        for (var i = 0; i < inputs.count; ++i) {
            var loader = inputs.itemAt(i)
            var spec = loader.spec
            record[spec.field] = spec.kind === "choice" ? loader.item.currentValue : loader.item.getValue()
        }
    }

    function focusNext(index) {
        for (var i = index + 1; i < inputs.count; ++i) {
            var loader = inputs.itemAt(i)
            if (loader.spec.kind !== "choice" && loader.item.visible) {
                loader.item.focusInput()
                return
            }
        }
    }

    function hints(kind) {
        switch (kind) {
        case "email": return Qt.ImhEmailCharactersOnly
        case "tel": return Qt.ImhDialableCharactersOnly
        case "number": return Qt.ImhDigitsOnly
        }
        return Qt.ImhNone
    }

    Repeater {
        id: inputs
        model: form.fields
        delegate: Loader {
            required property var modelData
            required property int index
            readonly property var spec: modelData
            width: form.width
            visible: spec.visible !== false
            sourceComponent: spec.kind === "choice" ? choiceComponent : inputComponent

            Component {
                id: inputComponent
                KorrivantoInput {
                    objectName: spec.name + "Input"
                    placeholderText: spec.label
                    inputMethodHints: form.hints(spec.kind)
                    isPassword: spec.kind === "password"
                    container: form.container
                    onAccepted: form.focusNext(index)
                }
            }
            Component {
                id: choiceComponent
                KorrivantoCombobox {
                    objectName: spec.name + "Combobox"
                    placeholderText: spec.label
                    model: spec.model
                    textRole: spec.textRole || "name"
                    valueRole: spec.valueRole || "id"
                    container: form.choiceContainer
                }
            }
        }
    }
}
