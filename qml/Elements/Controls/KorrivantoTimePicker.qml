import QtQuick 2.15
import Style 1.0

// An hour and a minute on two wheels.
PickerField {
    id: picker

    property int selectedHour: 12
    property int selectedMinute: 0
    property Item pickerHolder: null

    signal accepted()

    placeholderText: "Heure"
    valueText: formatText(selectedHour) + ":" + formatText(selectedMinute)
    onTapped: showTimePicker()

    function formatText(data) { return (parseInt(data) < 10 ? "0" : "") + parseInt(data) }

    function range(count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push(formatText(i))
        return list
    }

    function init() {
        hours.labels = range(24)
        minutes.labels = range(60)
        reload()
    }
    function reload() {
        hours.select(selectedHour)
        minutes.select(selectedMinute)
    }
    function showTimePicker() {
        init()
        sheet.open()
    }
    function hideTimePicker() { sheet.close() }

    PickerSheet {
        id: sheet
        objectName: picker.objectName !== "" ? picker.objectName + "Sheet" : ""
        holder: picker.pickerHolder ? picker.pickerHolder : picker.parent
        title: picker.placeholderText
        onValidated: {
            picker.selectedHour = hours.selectedIndex
            picker.selectedMinute = minutes.selectedIndex
            picker.accepted()
        }
        PickerColumn { id: hours; width: 80 * StyleDalven.scale }
        PickerColumn { id: minutes; width: 80 * StyleDalven.scale }
    }
}
