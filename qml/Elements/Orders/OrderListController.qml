import QtQml 2.15
import "OrderLogic.js" as Logic
import "OrderLists.js" as Lists
import "qrc:/js/Requests.js" as Requests
import "qrc:/js/Events.js" as Events
import "qrc:/js/Format.js" as Format

// What an order list does, without its screen: the tabs and filters and the
// requests they send, the current order and its status cycle, taking,
// refusing and the actions on an order. `store` is the data store and
// `window` the main window (navigation, loader and popups); a test gives
// stand-ins for both. The views read its properties and call its functions;
// it tells them what to show through its signals.
QtObject {
    id: controller

    property string listKind: ""
    readonly property var config: Lists.configFor(listKind)
    property var store: null
    property var window: null

    property var currentOrder: ({})
    property var call: null
    property bool currentLoadingStatus: false
    property string loadingOrderId: ""
    property var currentSearchNumber: ""
    property var currentSearchDateDeb: ""
    property var currentSearchDateFin: ""
    property var currentSearchSector: ""
    property var currentSearchDriver: ""
    property var currentSearchPayment: ""
    property string selectedtab: "myOrders"
    property string filtertab: "filterAll"
    property var pages: ({ myOrders: 1, incomingOrders: 1, allOrders: 1 })
    readonly property var currentModel: store ? store[config.requests[selectedtab].model] : null
    // The view on screen: "main" (tabs, filters, list), "orderDetail" or "orderMap".
    property string currentTab: "main"

    // The route shown for the current order.
    property real routeOriginLat: 0
    property real routeOriginLon: 0
    property real routeDestLat: 0
    property real routeDestLon: 0
    property string routeDestination: ""

    // An IMA order without a time waits here for its delay.
    property var pendingAccept: null

    // The filter fields show the filter values again.
    signal filtersReset()
    // The route's ends changed: the maps ask for it again.
    signal routeChanged()
    signal delayAsked()
    signal actionsAsked()
    signal historyAsked()
    // The actions sheet closes.
    signal actionsDone()

    // ---- Loading ------------------------------------------------------------

    function initView() {
        pages = { myOrders: 1, incomingOrders: 1, allOrders: 1 }
        setTab(store.defaultTabOrders)
        refreshDrivers()
    }

    function refreshDrivers() {
        cm.openThreadTwo(Requests.comboboxDrivers(store))
    }

    function tabRequest(tab, page) {
        var r = config.requests[tab]
        var map = { p: r.p, driver_id: store.driver_id }
        if (config.filters || tab === "myOrders") {
            map.payment = currentSearchPayment
            map.accepted = currentSearchDriver
            map.sector = currentSearchSector
            map.start = currentSearchDateDeb !== "" ? Format.formatDateDB(currentSearchDateDeb) : ""
            map.end = currentSearchDateFin !== "" ? Format.formatDateDB(currentSearchDateFin) : ""
            map.order_id = currentSearchNumber
        }
        var extra = r.extra || {}
        for (var key in extra)
            map[key] = extra[key]
        map.fill = r.fill
        if (r.paged) {
            map.rows = "20"
            map.page = String(page)
        }
        return map
    }

    // Sends the current tab's request for its first page.
    function reload() {
        pages[selectedtab] = 1
        currentModel.clear()
        window.showLoader()
        cm.openThreadOne(tabRequest(selectedtab, 1))
    }

    function setTab(tab) {
        if (config.requests[tab] === undefined)
            tab = "myOrders"
        store.defaultTabOrders = tab
        selectedtab = tab
        resetFilter()
        goToMain()
        reload()
    }

    function resetFilter() {
        currentSearchSector = store.has_sector === true ? store.fav_sector : ""
        currentSearchDriver = ""
        currentSearchPayment = ""
        filtersReset()
    }

    // "TOUTES" shows every order: a number or a date filter still set is
    // dropped and the list reloaded without it.
    function setFilterTab(tab) {
        filtertab = tab
        goToMain()
        if (tab !== "filterAll")
            return
        var filtered = currentSearchNumber !== "" || currentSearchDateDeb !== "" || currentSearchDateFin !== ""
        currentSearchNumber = ""
        currentSearchDateDeb = ""
        currentSearchDateFin = ""
        filtersReset()
        if (filtered)
            reload()
    }

    // A filter field changed: "number", "start", "end", "driver", "payment" or "sector".
    function setFilter(name, value) {
        switch (name) {
        case "number": currentSearchNumber = value; break
        case "start": currentSearchDateDeb = value; break
        case "end": currentSearchDateFin = value; break
        case "driver": currentSearchDriver = value; break
        case "payment": currentSearchPayment = value; break
        case "sector":
            currentSearchSector = value
            store.fav_sector = value
            break
        }
        reload()
    }

    function nextPage() {
        if (!config.requests[selectedtab].paged)
            return
        pages[selectedtab] = pages[selectedtab] + 1
        cm.openThreadOne(tabRequest(selectedtab, pages[selectedtab]))
    }

    function loadOrder(orderId) {
        window.showLoader()
        cm.openThreadOne(Requests.order_details(store, String(orderId)))
    }

    // ---- Views --------------------------------------------------------------

    function goToMain() { currentTab = "main" }
    function gotToOrderDetail() {
        currentTab = "orderDetail"
        reloadWaypoint()
    }
    function gotToOrderMap() {
        currentTab = "orderMap"
        reloadWaypoint()
    }

    // Before the pick-up the route leads from the driver to the client;
    // afterwards from the pick-up to the drop-off.
    function reloadWaypoint() {
        var o = currentOrder || {}
        var beforePickUp = o.order_status === "incoming" || o.order_status === "running"
        if (beforePickUp) {
            routeOriginLat = Number(store.currentLatitude) || 0
            routeOriginLon = Number(store.currentLongitude) || 0
            routeDestLat = Number(o.order_from_lat) || 0
            routeDestLon = Number(o.order_from_lng) || 0
            routeDestination = Logic.text(o.order_from_place)
        } else {
            routeOriginLat = Number(o.order_from_lat) || 0
            routeOriginLon = Number(o.order_from_lng) || 0
            routeDestLat = Number(o.order_to_lat) || 0
            routeDestLon = Number(o.order_to_lng) || 0
            routeDestination = Logic.text(o.order_to_place)
        }
        routeChanged()
    }

    function startGuidance() {
        if (Qt.platform.os === "android")
            cm.goToCoords(String(routeDestLat), String(routeDestLon))
        else
            window.showopenmaps(routeDestLat, routeDestLon)
    }

    function getCallValue(propertyName) {
        return call ? Logic.text(call[propertyName]) : ""
    }

    // ---- Status -------------------------------------------------------------

    function startOrder(order) {
        var o = Logic.copyRow(order)
        if (Logic.statusCode(o.order_status) === "")
            return
        currentLoadingStatus = true
        loadingOrderId = Logic.text(o.order_id)
        currentOrder = o
        window.showLoader()
        cm.openThreadTwo(Requests.set_status(store, Logic.text(o.order_id), Logic.statusCode(o.order_status),
                                             "changeStatusOrder"))
    }

    // Writes a status into the current order and into its list row.
    function applyStatus(status) {
        var o = Logic.copyRow(currentOrder)
        o.order_status = status
        currentOrder = o
        var index = store.getOrderIndex(o.order_id, currentModel)
        if (index >= 0)
            currentModel.setProperty(index, "order_status", status)
        console.log("ORDER STATUS: " + status)
    }

    function nextState() {
        currentLoadingStatus = false
        loadingOrderId = ""
        var from = Logic.text(currentOrder.order_status)
        var to = Logic.nextStatus(from)
        if (to === from)
            return
        applyStatus(to)
        if (from === "incoming")
            store.has_started_job = true
        if (to === "finished")
            finishOrder()
    }

    function forceFinishOrder() {
        console.log("force finish order")
        currentLoadingStatus = false
        loadingOrderId = ""
        applyStatus("finished")
        finishOrder()
    }

    function finishOrder() {
        // The finished job no longer holds the driver back.
        store.has_started_job = false
        var form = Logic.requestClosingForm(store, cm, currentOrder)
        goToMain()
        window.displayTab("dashboard")
        if (form !== "none")
            window.changePage("OrderHistory", -1)
    }

    // ---- Take and refuse ----------------------------------------------------

    function takeOrder(order, fromList) {
        var o = Logic.copyRow(order)
        var p = config.acceptRequest !== "" ? config.acceptRequest
                                              : (fromList ? Logic.acceptRequest(o.order_type) : "accept_job")
        var fill = fromList ? "validAcceptKarhoo" : ""
        if (p === "accept_ima_job" && o.order_is_notime === true) {
            pendingAccept = { order: o, fill: fill }
            delayAsked()
            return
        }
        sendAccept(p, o, fill, "0")
    }

    function acceptWithDelay(delai) {
        if (!pendingAccept)
            return
        sendAccept("accept_ima_job", pendingAccept.order, pendingAccept.fill, delai)
        pendingAccept = null
    }

    // The server reads the order as `id`; `order_id` names it too.
    function sendAccept(p, o, fill, delai) {
        window.showLoader()
        cm.openThreadOne(Requests.acceptOrder(store, p, Logic.text(o.order_id), fill,
                                              p === "accept_ima_job" ? delai : undefined))
    }

    function refuseOrder(order) {
        var o = Logic.copyRow(order)
        var id = Logic.text(o.order_id)
        if (o.order_type === "letaxi") {
            cm.openThreadOne(Requests.letaxi_reject(store, id))
        } else if (o.order_type === "galacsi") {
            window.showPopupDetails("Attention",
                                    "Attention si vous refusez cette course, elle sera refusée pour l'ensemble de votre groupement et ne sera plus acceptable. Cette action est irréversible.",
                                    "Annuler", "Je confirme", true, function () {
                                        cm.openThreadOne(Requests.reject_galacsi(store, id))
                                    }, function () {})
        }
    }

    // ---- Detail actions -----------------------------------------------------

    function callPassenger() {
        var phone = Logic.text(currentOrder.order_client_phone)
        if (store.show_number === true)
            Qt.openUrlExternally("tel:" + phone)
        else
            cm.openThreadOne(Requests.add_call_request(store, phone))
    }

    function openCustomer() {
        store.currentUserToOpenAndEdit = Logic.text(currentOrder.order_client_id)
        cm.openThreadOne(Requests.user_details(store, Logic.text(currentOrder.order_client_id)))
    }

    // The order form: "add" with goback for the return ride, "edit", or
    // "" (state unchanged) to duplicate.
    function openForm(state, goback) {
        var data = { order_id: Logic.text(currentOrder.order_id) }
        if (state !== "")
            data.state = state
        if (goback)
            data.goback = true
        window.displayTab("add-order", data)
    }

    function openClosingForm() {
        store.currentOrder.clear()
        store.currentOrder.append(Logic.copyRow(currentOrder))
        var id = Logic.text(currentOrder.order_id)
        if (Logic.closingForm(currentOrder.order_payment_id) === "price")
            cm.openThreadTwo(Requests.get_price(store, id))
        else
            cm.openThreadTwo(Requests.init_save_smartvitale(store, id))
    }

    // Every action that changes an order ends on the dashboard.
    function leaveToDashboard() {
        actionsDone()
        goToMain()
        window.displayTab("dashboard")
    }

    function resetOrder() {
        window.showPopup("Réinitialisation de la course", "Etes-vous certain de vouloir réinitialiser cette course ?",
                         true, function () {
                             cm.openThreadOne(Requests.set_status(store, Logic.text(currentOrder.order_id), "-1",
                                                                  "resetStatus"))
                             store.has_started_job = false
                             leaveToDashboard()
                         })
    }

    function showHistory(request) {
        if (request) {
            store.orderHistory.clear()
            cm.openThreadOne(Requests.get_history(store, Logic.text(currentOrder.order_id)))
        }
        historyAsked()
    }

    // A tap in the detail or map view, by name.
    function orderAction(name) {
        switch (name) {
        case "main": goToMain(); break
        case "detail": gotToOrderDetail(); break
        case "map": gotToOrderMap(); break
        case "passenger": callPassenger(); break
        case "customer": openCustomer(); break
        case "returnRide": openForm("add", true); break
        case "edit": openForm("edit", false); break
        case "duplicate": openForm("", false); break
        case "actions": actionsAsked(); break
        case "start": startOrder(currentOrder); break
        case "take": takeOrder(currentOrder, false); break
        case "guidance": startGuidance(); break
        case "reset": resetOrder(); break
        case "history": showHistory(false); break
        case "closingForm": openClosingForm(); break
        default: console.log("Unknown order action", name)
        }
    }

    // ---- The actions sheet --------------------------------------------------

    readonly property string orderId: Logic.text((currentOrder || {}).order_id)
    // Another driver's order sent to the overflow group can be called back.
    readonly property bool cancelBack: store !== null && currentOrder !== null
                                       && Logic.text(currentOrder.order_driver_id) !== Logic.text(store.driver_id)
                                       && Number(currentOrder.order_debordement) > 0

    function send(map) {
        map.fill = map.fill || ""
        cm.openThreadOne(map)
    }

    // What an action needs first: a choice ("cancelKarhoo", "cancelLeTaxi",
    // "driver", "group", "lateSms"), a confirmation, or nothing.
    signal choiceAsked(string purpose)

    function cancelOrder() {
        var o = currentOrder || {}
        if (o.order_is_karhoo === true || o.order_type === "karhoo") {
            choiceAsked("cancelKarhoo")
        } else if (o.order_type === "letaxi" || o.order_is_letaxi === true) {
            choiceAsked("cancelLeTaxi")
        } else {
            window.showPopup("Annulation", "Etes-vous sûr de vouloir annuler la commande?", true, function () {
                send(Requests.cancel_driver_order(store, orderId))
                leaveToDashboard()
            })
        }
    }

    function choose(purpose, value) {
        switch (purpose) {
        case "cancelKarhoo":
            cm.openThreadTwo(Requests.cancel_karhoo(store, orderId, value))
            leaveToDashboard()
            break
        case "cancelLeTaxi":
            cm.openThreadTwo(Requests.letaxi_cancel_job(store, orderId, value))
            leaveToDashboard()
            break
        case "driver":
            cm.openThreadTwo(Requests.transfer_job(store, orderId, value))
            leaveToDashboard()
            break
        case "group":
            cm.openThreadTwo(Requests.reassign_group(store, orderId, value))
            leaveToDashboard()
            break
        case "lateSms":
            console.log(value + " minutes late")
            send(Requests.send_late_sms(store, orderId, value))
            break
        }
    }

    function triggerAction(id) {
        switch (id) {
        case "cancel":
            cancelOrder()
            break
        case "transferDriver":
            store.driverListCombobox.clear()
            refreshDrivers()
            choiceAsked("driver")
            break
        case "transferGroup":
            cm.openThreadTwo(Requests.groups(store))
            choiceAsked("group")
            break
        case "backToLoop":
            window.showPopup("Remettre dans la boucle",
                             "Etes vous certain(e) de vouloir remettre cette course dans la boucle ?", true, function () {
                                 send(Requests.back_to_loop(store, orderId))
                                 leaveToDashboard()
                             })
            break
        case "lateSms":
            choiceAsked("lateSms")
            break
        case "history":
            showHistory(true)
            break
        case "overflow":
            if (cancelBack) {
                window.showPopup("Annuler débordement", "Etes vous sur de vouloir annuler ce débordement?", true,
                                 function () {
                                     window.showLoader()
                                     send(Requests.debordement_back(store, orderId))
                                     leaveToDashboard()
                                 })
            } else {
                window.showPopup("Débordement", "Etes-vous sûr de vouloir envoyer cette commande en débordement?", true,
                                 function () {
                                     window.showLoader()
                                     send(Requests.debordement_send(store, orderId))
                                     leaveToDashboard()
                                 })
            }
            break
        case "reset":
            resetOrder()
            break
        case "finish":
            // The list stays open until the server confirms: forceFinishOrder()
            // then closes the order and leaves for the dashboard.
            applyStatus("onboard")
            send(Requests.set_status(store, orderId, "3", "forceFinishOrder"))
            break
        case "showName":
            window.showPopupName(Logic.text(currentOrder.order_client_civ) + " "
                                 + Logic.text(currentOrder.order_client_firstname) + " "
                                 + Logic.text(currentOrder.order_client_lastname))
            break
        case "blacklist":
            window.showPopup("Blacklister le client",
                             "Etes vous certain de vouloir blacklister ce client ? Il ne pourra plus commander via l'application (vous pourrez le débloquer ultérieurement depuis sa fichier client).",
                             true, function () {
                                 cm.openThreadTwo(Requests.blacklist_user(store, Logic.text(currentOrder.order_client_id)))
                                 leaveToDashboard()
                             })
            break
        }
    }

    // ---- Events from the store ----------------------------------------------

    function handleEvent(functionName) {
        switch (functionName) {
        case Events.NextState:
            nextState()
            reloadWaypoint()
            break
        case Events.ForceFinishOrder:
            forceFinishOrder()
            break
        case Events.FinilizeLoadOrder:
            currentOrder = store.currentOrder.count > 0 ? Logic.copyRow(store.currentOrder.get(0)) : ({})
            call = store.callCurrent.count > 0 ? Logic.copyRow(store.callCurrent.get(0)) : null
            console.log("ORDER STATUS: " + currentOrder.order_status)
            gotToOrderDetail()
            break
        case Events.ChangeTabOrder:
            setTab(store.defaultTabOrders)
            break
        case Events.LoadOrder:
            if (store.loadPrivateId !== "") {
                currentOrder = ({})
                var id = store.loadPrivateId
                store.loadPrivateId = ""
                loadOrder(id)
            }
            break
        case Events.HideLoaders:
        case Events.ErrorHandler:
            // A status change that failed leaves the order as it was.
            currentLoadingStatus = false
            loadingOrderId = ""
            break
        }
    }

    property Connections storeEvents: Connections {
        target: controller.store
        function onEmitEvent(functionName) { controller.handleEvent(functionName) }
    }
}
