import QtQuick 2.15
import "OrderLogic.js" as Logic
import Style 1.0
import Elements.Overlays 1.0

// The "Actions" sheet of an order and the choices some actions lead to
// (cancel reasons, drivers, groups, late SMS delays). A pressed action
// raises triggered(id), a choice chosen(purpose, value).
Item {
    id: actions

    property var store
    // Partner lists transfer to a driver only.
    property bool partner: false
    // The order can be called back from the overflow group ("Annuler Deb").
    property bool cancelBack: false
    readonly property bool shown: sheet.shown || choices.shown

    signal triggered(string id)
    signal chosen(string purpose, string value)

    anchors.fill: parent

    function show() { sheet.show() }
    function hide() {
        sheet.hide()
        choices.hide()
    }

    function choose(purpose) {
        choices.purpose = purpose
        choices.show()
    }

    function rows(model, idRole, textRole) {
        var list = []
        for (var i = 0; i < model.count; ++i) {
            var row = model.get(i)
            list.push({ id: Logic.text(row[idRole]), text: Logic.text(row[textRole]) })
        }
        return list
    }

    ActionSheet {
        id: sheet
        objectName: "orderActionSheet"
        title: "Actions"
        actions: {
            var list = [{ id: "cancel", text: "Annuler", color: StyleDalven.red }]
            if (actions.partner) {
                list.push({ id: "transferDriver", text: "Transférer" })
            } else {
                list.push({ id: "transferDriver", text: "Transfert Chauffeur" })
                list.push({ id: "transferGroup", text: "Transfert Externe" })
            }
            if (actions.store.hide_remettre_boucle !== true && actions.store.is_driver_deb !== true)
                list.push({ id: "backToLoop", text: "Remettre dans la boucle" })
            list.push({ id: "lateSms", text: "SMS de retard" })
            list.push({ id: "history", text: "Historique" })
            if (Logic.text(actions.store.groupDebordement) !== "")
                list.push({ id: "overflow", text: actions.cancelBack ? "Annuler Deb" : "Débordement" })
            list.push({ id: "reset", text: "Réinitialiser la course" })
            list.push({ id: "finish", text: "Terminer la course" })
            list.push({ id: "showName", text: "Afficher nom client" })
            list.push({ id: "blacklist", text: "Blacklister le client", color: StyleDalven.red })
            return list
        }
        onTriggered: actions.triggered(id)
    }

    ActionSheet {
        id: choices
        objectName: "orderChoiceSheet"
        property string purpose: ""
        title: ({ cancelKarhoo: "Motif d'annulation", cancelLeTaxi: "Motif d'annulation", driver: "Chauffeur",
                  group: "Groupes", lateSms: "SMS DE RETARD" })[purpose] || ""
        actions: {
            switch (purpose) {
            case "cancelKarhoo":
                return actions.rows(actions.store.cancelReasonList, "cancel_id", "cancel_value")
            case "cancelLeTaxi":
                return actions.rows(actions.store.cancelReasonLeTaxiList, "cancel_id", "cancel_value")
            case "driver":
                return actions.rows(actions.store.driverListCombobox, "driver_id", "driver_surname")
            case "group":
                return actions.rows(actions.store.groupList, "group_id", "group_name")
            case "lateSms":
                return [{ id: "5", text: "5 Minutes" }, { id: "10", text: "10 Minutes" },
                        { id: "15", text: "15 Minutes" }, { id: "20", text: "20 Minutes" }]
            }
            return []
        }
        onTriggered: actions.chosen(purpose, id)
    }
}
