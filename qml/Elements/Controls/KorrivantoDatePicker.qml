import QtQuick 2.15

// A date (a birth date by default) on day, month and year wheels.
PickerField {
    id: picker

    property int selectedDay: 1
    property int selectedMonth: 1
    property int selectedYear: 1980
    property string currentDate: ""
    property Item pickerHolder: null
    property int minYear: 1920
    property int maxYear: 2002
    property bool initialized: false
    property bool displayDays: true

    signal accepted()

    placeholderText: "Date"
    valueText: currentDate
    onTapped: showDatePicker()

    function pad(n) { return (n < 10 ? "0" : "") + n }

    // "dd/mm/yyyy", or "mm/yyyy" without days.
    function getDate() {
        return (displayDays ? pad(selectedDay) + "/" : "") + pad(selectedMonth) + "/" + selectedYear
    }

    function showDatePicker() {
        wheels.setDate(new Date(selectedYear, selectedMonth - 1, selectedDay).getTime())
        sheet.open()
    }
    function hideDatePicker() { sheet.close() }

    PickerSheet {
        id: sheet
        objectName: picker.objectName !== "" ? picker.objectName + "Sheet" : ""
        holder: picker.pickerHolder ? picker.pickerHolder : picker.parent
        title: picker.placeholderText
        onValidated: {
            picker.selectedDay = wheels.date.getDate()
            picker.selectedMonth = wheels.date.getMonth() + 1
            picker.selectedYear = wheels.date.getFullYear()
            picker.currentDate = picker.getDate()
            picker.initialized = true
            picker.accepted()
        }
        DatePicker {
            id: wheels
            showDay: picker.displayDays
            minYear: picker.minYear
            maxYear: picker.maxYear
        }
    }
}
