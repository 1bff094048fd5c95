import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0

// The general list's filters: order number, dates, driver (fleet tab),
// payments and sector. Each change reloads the current tab from page 1.
Column {
    id: filters

    property Item screen
    readonly property var store: main.dataCore
    readonly property string tab: screen.selectedtab
    readonly property string filterTab: screen.filtertab

    spacing: 6 * StyleDalven.scale

    // Shows the page's current filter values in the fields.
    function showFilters() {
        driverCombo.setValue(screen.currentSearchDriver)
        paymentCombo.setValue(screen.currentSearchPayment)
        showSector(screen.currentSearchSector)
    }

    function showSector(value) {
        sectorCombo.setValue(value)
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
        onAccepted: {
            filters.screen.currentSearchNumber = getValue().trim()
            filters.screen.reload()
        }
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
            calendarHolder: filters.screen
            onAccepted: {
                filters.screen.currentSearchDateDeb = selectedDate
                filters.screen.reload()
            }
        }
        KorrivantoCalendarPicker {
            id: endPicker
            objectName: "filterEndPicker"
            width: (parent.width - 8 * StyleDalven.scale) / 2
            placeholderText: "Fin"
            minDate: filters.yearBack
            calendarHolder: filters.screen
            onAccepted: {
                filters.screen.currentSearchDateFin = selectedDate
                filters.screen.reload()
            }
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
            container: filters.screen
            onAccepted: {
                filters.screen.currentSearchDriver = currentValue
                filters.screen.reload()
            }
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
            container: filters.screen
            onAccepted: {
                filters.screen.currentSearchPayment = currentValue
                filters.screen.reload()
            }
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
            container: filters.screen
            onAccepted: {
                filters.screen.currentSearchSector = currentValue
                filters.store.fav_sector = currentValue
                filters.screen.reload()
            }
        }
    }
}
