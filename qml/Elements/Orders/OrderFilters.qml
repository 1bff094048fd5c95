import QtQuick 2.15
import "../../Style"
import "../"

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

    // "JJ/MM/AAAA" to a date, accepted from a year back; null otherwise.
    function parseDay(text) {
        var m = /^\s*(\d{1,2})\/(\d{1,2})\/(\d{4})\s*$/.exec(text)
        if (!m)
            return null
        var date = new Date(Number(m[3]), Number(m[2]) - 1, Number(m[1]))
        if (date.getDate() !== Number(m[1]))
            return null
        var yearBack = new Date()
        yearBack.setFullYear(yearBack.getFullYear() - 1)
        yearBack.setHours(0, 0, 0, 0)
        return date < yearBack ? null : date
    }

    function applyDate(input, property) {
        var text = input.getValue()
        var date = text.trim() === "" ? "" : parseDay(text)
        if (date === null) {
            main.showError("Date invalide : JJ/MM/AAAA, au plus un an en arrière.")
            return
        }
        screen[property] = date
        screen.reload()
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
        KorrivantoInput {
            id: startInput
            objectName: "filterStartInput"
            width: (parent.width - 8 * StyleDalven.scale) / 2
            placeholderText: "Début"
            onAccepted: filters.applyDate(startInput, "currentSearchDateDeb")
        }
        KorrivantoInput {
            id: endInput
            objectName: "filterEndInput"
            width: (parent.width - 8 * StyleDalven.scale) / 2
            placeholderText: "Fin"
            onAccepted: filters.applyDate(endInput, "currentSearchDateFin")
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
