import QtQuick 2.15
import QtTest 1.2
import KorrivantoTest 1.0
import Elements.Controls 1.0

// Pickers and search fields inside the real window (they reach it as `main`).
WindowTestCase {
    id: testCase
    name: "Pickers"

    // Controls created here find the window by this name, as pages do.
    readonly property var main: window

    Component {
        id: calendarComponent
        KorrivantoCalendarPicker { width: 300; height: 56 }
    }
    Component {
        id: timeComponent
        KorrivantoTimePicker { width: 300; height: 56 }
    }
    Component {
        id: dateWheelsComponent
        DatePicker {}
    }
    Component {
        id: dateTimeComponent
        KorrivantoDateTimePicker { width: 300; height: 56 }
    }
    Component {
        id: autoCompleteComponent
        KorrivantoAutoComplete { width: 300; height: 56; objectName: "auto" }
    }
    Component {
        id: placeComponent
        KorrivantoGooglePlaceSearch { width: 300; objectName: "place" }
    }

    SignalSpy { id: spy }

    function test_calendarInMultipleMode() {
        var picker = make(calendarComponent, { multiple: true, multiSelectArr: [] })
        var first = new Date(2026, 0, 5)
        var second = new Date(2026, 0, 6, 18, 30) // another hour of the 6th is the same day
        picker.toggleDate(first)
        compare(picker.valueText, store.formatDate(first))
        picker.toggleDate(second)
        compare(picker.valueText, "Multiple")
        verify(picker.isDateSelected(new Date(2026, 0, 6)))
        picker.toggleDate(new Date(2026, 0, 6, 8, 0))
        compare(picker.multiSelectArr.length, 1, "toggling a chosen day removes it")
        verify(!picker.isDateSelected(second))
        picker.limit = true
        picker.toggleDate(second)
        compare(picker.multiSelectArr.length, 1, "with a limit a single date stays")
        verify(picker.isDateSelected(second))
    }

    function test_calendarSheetShowsTheMonth() {
        var picker = make(calendarComponent, { objectName: "calendar", selectedDate: new Date(2026, 1, 10) })
        picker.showCalendar()
        var day = findChild(window.contentItem, "calendarDay2026-02-14")
        verify(day !== null)
        var days = 0
        for (var i = 0; i < day.parent.children.length; ++i)
            days += day.parent.children[i].objectName.indexOf("calendarDay") === 0 ? 1 : 0
        compare(days, 42, "six weeks")
        picker.toggleDate(new Date(2026, 1, 14))
        verify(picker.isDateSelected(new Date(2026, 1, 14)))
        picker.minDate = new Date(2026, 1, 20)
        verify(!picker.selectable(new Date(2026, 1, 14)))
        picker.hideCalendar()
    }

    function test_timePickerPadsItsText() {
        var picker = make(timeComponent, { selectedHour: 7, selectedMinute: 5 })
        compare(picker.valueText, "07:05")
        compare(picker.formatText(12), "12")
    }

    function test_dateWheelsKeepDaysInTheMonth() {
        var wheels = make(dateWheelsComponent, { minYear: 2000, maxYear: 2030 })
        compare(wheels.daysInMonth(1, 2024), 29)
        compare(wheels.daysInMonth(1, 2025), 28)
        wheels.setDate(new Date(2024, 0, 31).getTime())
        wheels.setMonth(1)
        compare(wheels.date.getDate(), 29, "31 January becomes 29 February")
        wheels.setYear(2025)
        compare(wheels.date.getDate(), 28)
        wheels.maxDate = new Date(2025, 0, 1)
        wheels.setYear(2030)
        compare(wheels.date.getFullYear(), 2025, "never after maxDate")
    }

    function test_dateTimePickerCountsItsDays() {
        var picker = make(dateTimeComponent, {
            minDate: new Date(2026, 2, 1, 15), maxDate: new Date(2026, 2, 3, 9),
            currentDate: new Date(2026, 2, 2), currentTime: 14 })
        compare(picker.getDaysLength(), 3)
        var chosen = picker.getDate()
        compare(chosen.getDate(), 2)
        compare(chosen.getHours(), 14)
    }

    function test_autoCompleteAsksFromItsMinimumLength() {
        var auto = make(autoCompleteComponent)
        spy.target = auto
        spy.signalName = "textChanged"
        spy.clear()
        auto.focusInput()
        keyClick(Qt.Key_D)
        keyClick(Qt.Key_U)
        compare(spy.count, 0)
        compare(auto.selectedText, "du")
        keyClick(Qt.Key_P)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "dup")

        auto.setModel([{ displayText: "Dupont Jean", modelValue: "12" }, { displayText: "Dupuis Ana", modelValue: "14" }])
        var clicked = []
        auto.clickEntry.connect(function (value) { clicked.push(value) })
        tryVerify(function () { return findChild(window.contentItem, "autoSuggestion1") !== null })
        tap("autoSuggestion1")
        compare(clicked, ["14"])
        compare(auto.selectedValue, "14")
        compare(auto.selectedText, "Dupuis Ana")
        compare(auto.getValue(), "Dupuis Ana")
        keyClick(Qt.Key_X)
        compare(auto.selectedValue, "", "typing again forgets the choice")
    }

    function test_placeSearchAddressBook() {
        connectDriver()
        var place = make(placeComponent)
        tap("placeAddressBook")
        var categories = requests("get_driver_addresses_cat")
        compare(categories.length, 1)
        compare(categories[0].fill, "fillMainCat")
        store.fillMainCat(JSON.stringify({ status: "200", data: [{ id: "4", name: "Gares" }] }))
        tap("placeBook0")
        var addresses = requests("get_driver_addresses")
        compare(addresses.length, 1)
        compare(addresses[0].cat, "4")
        compare(addresses[0].fill, "fillChildsAddr")
        store.fillChildsAddr(JSON.stringify({ status: "200", data: [{ id: "9", name: "Gare de Lyon",
                                                                      address: "Place Louis-Armand, Paris" }] }))
        tap("placeBook0")
        compare(place.selectedAddress, "Place Louis-Armand, Paris")
        compare(item("placeInput").getValue(), "Place Louis-Armand, Paris")
    }

    function test_placeSearchWithoutKeyAsksNothing() {
        var place = make(placeComponent)
        store.google_key = ""
        item("placeInput").setValue("10 rue de Rivoli")
        compare(place.selectedAddress, "10 rue de Rivoli")
        wait(500)
        place.reset()
        compare(place.selectedAddress, "")
        compare(place.selectedLat, 0)
    }
}
