import QtQuick 2.15
import Style 1.0

// Day, month and year wheels bound to `date`.
Row {
    id: datePicker

    property date date: new Date()
    property bool showDay: true
    property color borderColor: "black"
    property color textColor: "black"
    property int minYear: 1920
    property int maxYear: new Date().getFullYear()
    property var maxDate: null
    property int selectHeight: 40 * StyleDalven.scale

    readonly property var monthNames: ["Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout",
        "Septembre", "Octobre", "Novembre", "Décembre"]

    spacing: 8 * StyleDalven.scale

    function daysInMonth(month, year) { return new Date(year, month + 1, 0).getDate() }

    function numbers(from, to) {
        var list = []
        for (var i = from; i <= to; ++i)
            list.push(String(i))
        return list
    }

    function clamp(d) {
        if (maxDate && d > maxDate)
            return new Date(maxDate)
        return d
    }

    function setDate(timestamp) {
        var d = new Date(timestamp)
        if (isNaN(d.getTime()))
            return
        date = clamp(d)
        refresh()
    }
    function setDay(day) {
        var d = new Date(date)
        d.setDate(Math.min(day, daysInMonth(d.getMonth(), d.getFullYear())))
        date = clamp(d)
        refresh()
    }
    function setMonth(month) {
        var d = new Date(date)
        var day = Math.min(d.getDate(), daysInMonth(month, d.getFullYear()))
        date = clamp(new Date(d.getFullYear(), month, day))
        refresh()
    }
    function setYear(year) {
        var d = new Date(date)
        var day = Math.min(d.getDate(), daysInMonth(d.getMonth(), year))
        date = clamp(new Date(year, d.getMonth(), day))
        refresh()
    }

    function refresh() {
        days.labels = numbers(1, daysInMonth(date.getMonth(), date.getFullYear()))
        days.select(date.getDate() - 1)
        months.select(date.getMonth())
        years.labels = numbers(minYear, maxYear)
        years.select(date.getFullYear() - minYear)
    }

    Component.onCompleted: {
        months.labels = monthNames
        refresh()
    }

    PickerColumn {
        id: days
        visible: datePicker.showDay
        width: 60 * StyleDalven.scale
        rowHeight: datePicker.selectHeight
        onMoved: datePicker.setDay(selectedIndex + 1)
    }
    PickerColumn {
        id: months
        width: 130 * StyleDalven.scale
        rowHeight: datePicker.selectHeight
        onMoved: datePicker.setMonth(selectedIndex)
    }
    PickerColumn {
        id: years
        width: 80 * StyleDalven.scale
        rowHeight: datePicker.selectHeight
        onMoved: datePicker.setYear(datePicker.minYear + selectedIndex)
    }
}
