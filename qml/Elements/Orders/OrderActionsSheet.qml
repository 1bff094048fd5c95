import QtQuick 2.15
import "OrderLogic.js" as Logic
import Style 1.0
import "qrc:/js/Requests.js" as Requests

// The "Actions" sheet of an order and the choices it leads to (cancel
// reasons, drivers, groups, late SMS delays).
Item {
    id: actions

    property Item screen
    readonly property var store: main.dataCore
    readonly property var order: screen.currentOrder || ({})
    readonly property string orderId: Logic.text(order.order_id)
    readonly property bool partner: screen.config.partnerTransfer
    readonly property bool cancelBack: Logic.text(order.order_driver_id) !== Logic.text(store.driver_id)
                                       && Number(order.order_debordement) > 0
    readonly property bool shown: sheet.shown || choices.shown

    anchors.fill: parent

    function show() { sheet.show() }
    function hide() {
        sheet.hide()
        choices.hide()
    }

    function send(map) {
        map.fill = map.fill || ""
        cm.openThreadOne(map)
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

    function cancelOrder() {
        if (order.order_is_karhoo === true || order.order_type === "karhoo") {
            choose("cancelKarhoo")
        } else if (order.order_type === "letaxi" || order.order_is_letaxi === true) {
            choose("cancelLeTaxi")
        } else {
            main.showPopup("Annulation", "Etes-vous sûr de vouloir annuler la commande?", true, function () {
                send({ p: "cancel_driver_order", reason: "", driver_id: store.driver_id, id: orderId })
                screen.leaveToDashboard()
            })
        }
    }

    function onChoice(purpose, value) {
        switch (purpose) {
        case "cancelKarhoo":
            cm.openThreadTwo({ p: "cancel_karhoo", id: orderId, driver_id: store.driver_id, reason: value,
                               group: store.group, fill: "" })
            screen.leaveToDashboard()
            break
        case "cancelLeTaxi":
            cm.openThreadTwo({ p: "letaxi_cancel_job", id: orderId, driver_id: store.driver_id, reason: value,
                               group: store.group, fill: "" })
            screen.leaveToDashboard()
            break
        case "driver":
            cm.openThreadTwo({ p: "transfer_job", id: orderId, driver_id: store.driver_id, newdriver_id: value,
                               group: store.group, fill: "" })
            screen.leaveToDashboard()
            break
        case "group":
            cm.openThreadTwo({ p: "reassign_group", id: orderId, driver_id: store.driver_id, transfer_group: value,
                               fill: "" })
            screen.leaveToDashboard()
            break
        case "lateSms":
            console.log(value + " minutes late")
            send({ p: "send_late_sms", time: Number(value), driver_id: store.driver_id, id: orderId })
            break
        }
    }

    function confirm(title, message, action) {
        main.showPopup(title, message, true, action)
    }

    function triggered(id) {
        switch (id) {
        case "cancel":
            cancelOrder()
            break
        case "transferDriver":
            store.driverListCombobox.clear()
            cm.openThreadTwo(Requests.comboboxDrivers(store))
            choose("driver")
            break
        case "transferGroup":
            cm.openThreadTwo(Requests.groups(store))
            choose("group")
            break
        case "backToLoop":
            confirm("Remettre dans la boucle", "Etes vous certain(e) de vouloir remettre cette course dans la boucle ?",
                    function () {
                        send({ p: "back_to_loop", driver_id: store.driver_id, order_id: orderId })
                        screen.leaveToDashboard()
                    })
            break
        case "lateSms":
            choose("lateSms")
            break
        case "history":
            screen.showHistorySheet(true)
            break
        case "overflow":
            if (cancelBack) {
                confirm("Annuler débordement", "Etes vous sur de vouloir annuler ce débordement?", function () {
                    main.showLoader()
                    send({ p: "debordement_back", driver_id: store.driver_id, id: orderId })
                    screen.leaveToDashboard()
                })
            } else {
                confirm("Débordement", "Etes-vous sûr de vouloir envoyer cette commande en débordement?", function () {
                    main.showLoader()
                    send({ p: "debordement_send", driver_id: store.driver_id, id: orderId })
                    screen.leaveToDashboard()
                })
            }
            break
        case "reset":
            screen.resetOrder()
            break
        case "finish":
            // The list stays open until the server confirms: forceFinishOrder()
            // then closes the order and leaves for the dashboard.
            screen.applyStatus("onboard")
            send(Requests.set_status(store, orderId, "3", "forceFinishOrder"))
            break
        case "showName":
            main.showPopupName(Logic.text(order.order_client_civ) + " " + Logic.text(order.order_client_firstname) + " "
                               + Logic.text(order.order_client_lastname))
            break
        case "blacklist":
            confirm("Blacklister le client",
                    "Etes vous certain de vouloir blacklister ce client ? Il ne pourra plus commander via l'application (vous pourrez le débloquer ultérieurement depuis sa fichier client).",
                    function () {
                        cm.openThreadTwo({ p: "blacklist_user", id: Logic.text(order.order_client_id),
                                           driver_id: store.driver_id, blacklist: 1, fill: "" })
                        screen.leaveToDashboard()
                    })
            break
        }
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
        onTriggered: actions.onChoice(purpose, id)
    }
}
