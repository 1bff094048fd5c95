import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0

// The general list's filters: order number, dates, driver (fleet tab),
// payments and sector. A change raises filterChanged() with the filter's name
// ("number", "start", "end", "driver", "payment", "sector") and value.
Column {
    id: filters

    property var store
    property string tab: ""
    property string filterTab: ""
    // Where the pickers and choice lists open.
    property Item holder

    signal filterChanged(string name, var value)

    spacing: 6 * StyleDalven.scale

    // Shows filter values in the fields; a date filter not set shows blank.
    function showFilters(values) {
        if (values.number === "")
            numberInput.clearValue()
        startPicker.selectedDate = values.start !== "" ? values.start : null
        endPicker.selectedDate = values.end !== "" ? values.end : null
        driverCombo.setValue(values.driver)
        paymentCombo.setValue(values.payment)
        sectorCombo.setValue(values.sector)
    }

    // Dates are accepted from a year back.
    readonly property var yearBack: {
        var d = new Date()
        d.setFullYear(d.getFullYear() - 1)
        d.setHours(0, 0, 0, 0)
        return d
    }

    KorrivantoInput {
        id: numberInput
        objectName: "filterNumberInput"
        visible: filters.filterTab === "filterNumber"
        width: parent.width
        placeholderText: "Numéro de commande"
        inputMethodHints: Qt.ImhDigitsOnly
        onAccepted: filters.filterChanged("number", getValue().trim())
    }

    Row {
        visible: filters.filterTab === "filterDate"
        width: parent.width
        spacing: 8 * StyleDalven.scale
        KorrivantoCalendarPicker {
            id: startPicker
            objectName: "filterStartPicker"
            width: (parent.width - 8 * StyleDalven.scale) / 2
            placeholderText: "Début"
            minDate: filters.yearBack
            selectedDate: null
            calendarHolder: filters.holder
            onAccepted: filters.filterChanged("start", selectedDate)
        }
        KorrivantoCalendarPicker {
            id: endPicker
            objectName: "filterEndPicker"
            width: (parent.width - 8 * StyleDalven.scale) / 2
            placeholderText: "Fin"
            minDate: filters.yearBack
            selectedDate: null
            calendarHolder: filters.holder
            onAccepted: filters.filterChanged("end", selectedDate)
        }
    }

    Row {
        width: parent.width
        spacing: 8 * StyleDalven.scale
        readonly property int shown: 1 + (driverCombo.visible ? 1 : 0) + (sectorCombo.visible ? 1 : 0)

        KorrivantoCombobox {
            id: driverCombo
            objectName: "driverFilter"
            visible: filters.tab === "allOrders"
            width: (parent.width - (parent.shown - 1) * 8 * StyleDalven.scale) / parent.shown
            placeholderText: "Chauffeurs"
            model: filters.store.driverListCombobox
            textRole: "driver_surname"
            valueRole: "driver_id"
            displayNullValue: true
            nullText: "Tous les chauffeurs"
            container: filters.holder
            onAccepted: filters.filterChanged("driver", currentValue)
        }
        KorrivantoCombobox {
            id: paymentCombo
            objectName: "paymentFilter"
            width: (parent.width - (parent.shown - 1) * 8 * StyleDalven.scale) / parent.shown
            placeholderText: "Paiements"
            model: filters.store.paymentModes
            textRole: "payment_label"
            valueRole: "payment_id"
            multiple: true
            container: filters.holder
            onAccepted: filters.filterChanged("payment", currentValue)
        }
        KorrivantoCombobox {
            id: sectorCombo
            objectName: "sectorFilter"
            visible: filters.store.has_sector === true && filters.store.sector_change_allowed === true
                     && (filters.tab === "incomingOrders" || filters.tab === "allOrders")
            width: (parent.width - (parent.shown - 1) * 8 * StyleDalven.scale) / parent.shown
            placeholderText: "Secteur"
            model: filters.store.sectors
            multiple: filters.store.multi_sector === true
            container: filters.holder
            onAccepted: filters.filterChanged("sector", currentValue)
        }
    }
}
