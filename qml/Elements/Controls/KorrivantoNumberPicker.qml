import QtQuick 2.15
import Style 1.0

// A number between min and max, by step.
PickerField {
    id: picker

    property int selectedNumber: 12
    property int min: 0
    property int max: 10
    property int step: 1
    property Item pickerHolder: null

    signal accepted()

    valueText: String(selectedNumber)
    onTapped: showNumberPicker()

    function values() {
        var list = []
        for (var n = min; n <= max; n += Math.max(1, step))
            list.push(n)
        return list
    }

    function showNumberPicker() {
        var list = values()
        wheel.labels = list.map(String)
        wheel.select(Math.max(0, list.indexOf(selectedNumber)))
        sheet.open()
    }
    function hideNumberPicker() { sheet.close() }

    PickerSheet {
        id: sheet
        objectName: picker.objectName !== "" ? picker.objectName + "Sheet" : ""
        holder: picker.pickerHolder ? picker.pickerHolder : picker.parent
        title: picker.placeholderText
        onValidated: {
            picker.selectedNumber = parseInt(wheel.labels[wheel.selectedIndex])
            picker.accepted()
        }
        PickerColumn { id: wheel; width: 120 * StyleDalven.scale }
    }
}
