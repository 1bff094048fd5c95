import QtQuick 2.15
import Style 1.0

// A day between minDate and maxDate and an hour of that day.
PickerField {
    id: picker

    property var currentDate: new Date()
    property var minDate: new Date()
    property var maxDate: new Date(new Date().getTime() + 30 * 86400000)
    property int currentTime: 12
    property Item pickerHolder: null

    signal accepted()

    placeholderText: "Date"
    valueText: Qt.formatDate(currentDate, "dd/MM/yyyy") + " " + (currentTime < 10 ? "0" : "") + currentTime + ":00"
    onTapped: showDatePicker()

    function dayStart(d) {
        var s = new Date(d)
        s.setHours(0, 0, 0, 0)
        return s
    }

    function getDaysLength() {
        return Math.max(1, Math.round((dayStart(maxDate) - dayStart(minDate)) / 86400000) + 1)
    }

    // The chosen day at the chosen hour.
    function getDate() {
        var d = dayStart(currentDate)
        d.setHours(currentTime)
        return d
    }

    function showDatePicker() {
        var labels = []
        for (var i = 0; i < getDaysLength(); ++i)
            labels.push(Qt.formatDate(new Date(dayStart(minDate).getTime() + i * 86400000), "ddd dd/MM"))
        days.labels = labels
        days.select(Math.round((dayStart(currentDate) - dayStart(minDate)) / 86400000))
        var hourLabels = []
        for (var h = 0; h < 24; ++h)
            hourLabels.push((h < 10 ? "0" : "") + h + ":00")
        hours.labels = hourLabels
        hours.select(currentTime)
        sheet.open()
    }
    function hideDatePicker() { sheet.close() }

    PickerSheet {
        id: sheet
        objectName: picker.objectName !== "" ? picker.objectName + "Sheet" : ""
        holder: picker.pickerHolder ? picker.pickerHolder : picker.parent
        title: picker.placeholderText
        onValidated: {
            picker.currentDate = new Date(picker.dayStart(picker.minDate).getTime() + days.selectedIndex * 86400000)
            picker.currentTime = hours.selectedIndex
            picker.accepted()
        }
        PickerColumn { id: days; width: 150 * StyleDalven.scale }
        PickerColumn { id: hours; width: 90 * StyleDalven.scale }
    }
}
