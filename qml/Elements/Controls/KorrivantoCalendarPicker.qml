import QtQuick 2.15
import Style 1.0
import "qrc:/js/Format.js" as Format

// A date (or, in multiple mode, several) chosen on a month calendar.
PickerField {
    id: picker

    // null: no date chosen yet, the field shows only its placeholder.
    property var selectedDate: new Date()
    property var minDate: null
    property Item calendarHolder: null
    property bool multiple: false
    property bool limit: false
    property var multiSelectArr: [new Date()]
    // The month shown on the sheet.
    property var shownMonth: new Date()

    signal accepted()

    readonly property var dayNames: ["Dim.", "Lun.", "Mar.", "Mer.", "Jeu.", "Ven.", "Sam."]

    placeholderText: "Date"
    valueText: multiple ? (multiSelectArr.length > 1 ? "Multiple"
                                                     : (multiSelectArr.length === 1 ? Format.formatDate(multiSelectArr[0]) : ""))
                        : (selectedDate ? Format.formatDate(selectedDate) : "")
    onTapped: showCalendar()

    function isoDay(d) { return Qt.formatDate(new Date(d), "yyyy-MM-dd") }

    function isDateSelected(date) {
        if (!multiple)
            return !!selectedDate && isoDay(selectedDate) === isoDay(date)
        var day = isoDay(date)
        for (var i = 0; i < multiSelectArr.length; ++i) {
            if (isoDay(multiSelectArr[i]) === day)
                return true
        }
        return false
    }

    function toggleDate(date) {
        if (!multiple) {
            selectedDate = new Date(date)
            return
        }
        if (limit) {
            multiSelectArr = [new Date(date)]
            return
        }
        var day = isoDay(date)
        var list = multiSelectArr.filter(function (d) { return isoDay(d) !== day })
        if (list.length === multiSelectArr.length)
            list.push(new Date(date))
        multiSelectArr = list
    }

    function selectable(date) {
        if (!minDate)
            return true
        return isoDay(date) >= isoDay(minDate)
    }

    function reload() {
        var first = new Date(shownMonth.getFullYear(), shownMonth.getMonth(), 1)
        var cells = []
        var start = new Date(first.getTime())
        start.setDate(1 - first.getDay())
        for (var i = 0; i < 42; ++i) {
            var d = new Date(start.getFullYear(), start.getMonth(), start.getDate() + i)
            cells.push(d)
        }
        grid.cells = cells
    }

    function showCalendar() {
        var shown = multiple && multiSelectArr.length > 0 ? multiSelectArr[0] : selectedDate
        shownMonth = shown ? new Date(shown) : new Date()
        reload()
        sheet.open()
    }
    function hideCalendar() { sheet.close() }

    function moveMonth(delta) {
        shownMonth = new Date(shownMonth.getFullYear(), shownMonth.getMonth() + delta, 1)
        reload()
    }

    PickerSheet {
        id: sheet
        objectName: picker.objectName !== "" ? picker.objectName + "Sheet" : ""
        holder: picker.calendarHolder ? picker.calendarHolder : picker.parent
        title: main.dataCore.monthModel.count > 0
               ? main.dataCore.monthModel.get(picker.shownMonth.getMonth()).name + " " + picker.shownMonth.getFullYear()
               : ""
        onValidated: picker.accepted()

        Column {
            spacing: 6 * StyleDalven.scale
            Row {
                spacing: 20 * StyleDalven.scale
                anchors.horizontalCenter: parent.horizontalCenter
                Text {
                    objectName: picker.objectName !== "" ? picker.objectName + "Previous" : ""
                    text: "\u2039"
                    color: StyleDalven.yellow
                    font: StyleDalven.fontHeading22
                    Accessible.role: Accessible.Button
                    Accessible.name: "Mois précédent"
                    MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: picker.moveMonth(-1) }
                }
                Text {
                    objectName: picker.objectName !== "" ? picker.objectName + "Next" : ""
                    text: "\u203A"
                    color: StyleDalven.yellow
                    font: StyleDalven.fontHeading22
                    Accessible.role: Accessible.Button
                    Accessible.name: "Mois suivant"
                    MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: picker.moveMonth(1) }
                }
            }
            Grid {
                id: grid
                property var cells: []
                columns: 7
                spacing: 2 * StyleDalven.scale
                Repeater {
                    model: picker.dayNames
                    delegate: Text {
                        required property string modelData
                        width: 40 * StyleDalven.scale
                        text: modelData
                        color: StyleDalven.light_gray
                        font: StyleDalven.fontTextSmall
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
                Repeater {
                    model: grid.cells
                    delegate: Item {
                        id: cell
                        required property var modelData
                        required property int index
                        readonly property bool inMonth: modelData.getMonth() === picker.shownMonth.getMonth()
                        readonly property bool enabledDay: picker.selectable(modelData)
                        objectName: picker.objectName !== "" ? picker.objectName + "Day" + picker.isoDay(modelData) : ""
                        width: 40 * StyleDalven.scale
                        height: 40 * StyleDalven.scale
                        Accessible.role: Accessible.Button
                        Accessible.name: picker.isoDay(modelData)
                        CalendarCheckBox {
                            anchors.fill: parent
                            checked: picker.isDateSelected(cell.modelData)
                        }
                        Text {
                            anchors.centerIn: parent
                            text: cell.modelData.getDate()
                            color: !cell.enabledDay ? StyleDalven.gray : (cell.inMonth ? StyleDalven.white : StyleDalven.light_gray)
                            font: StyleDalven.fontText
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: cell.enabledDay
                            onClicked: picker.toggleDate(cell.modelData)
                        }
                    }
                }
            }
        }
    }
}
