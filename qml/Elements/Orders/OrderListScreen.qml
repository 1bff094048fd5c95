import QtQuick 2.15
import "OrderLogic.js" as Logic
import "OrderLists.js" as Lists
import Style 1.0
import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests
import "qrc:/js/Events.js" as Events
import "qrc:/js/Format.js" as Format

// The order lists: the driver's orders, the incoming ones and the fleet's
// (or a partner's), an order's detail and its route map side by side in a
// flickable that slides between them. `listKind` picks the list's
// differences from OrderLists.js ("" is the general list).
KorrivantoPage {
    id: orderList

    property string listKind: ""
    readonly property var config: Lists.configFor(listKind)
    readonly property var store: main.dataCore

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
    readonly property var currentModel: store[config.requests[selectedtab].model]
    property alias currentTab: mainFlick.currentTab

    // The route shown for the current order.
    property real routeOriginLat: 0
    property real routeOriginLon: 0
    property real routeDestLat: 0
    property real routeDestLon: 0
    property string routeDestination: ""

    pageName: config.pageName
    fullpage: false
    color: StyleDalven.background_gray

    // ---- Loading ------------------------------------------------------------

    function initView() {
        pages = { myOrders: 1, incomingOrders: 1, allOrders: 1 }
        setTab(store.defaultTabOrders)
        if (store.has_sector === true && mainView.filters)
            mainView.filters.showSector(store.fav_sector)
        cm.openThreadTwo(Requests.comboboxDrivers(store))
    }

    function afterClose() {
        goToMain()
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
        main.showLoader()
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
        if (mainView.filters)
            mainView.filters.showFilters()
    }

    function nextPage() {
        if (!config.requests[selectedtab].paged)
            return
        pages[selectedtab] = pages[selectedtab] + 1
        cm.openThreadOne(tabRequest(selectedtab, pages[selectedtab]))
    }

    function loadOrder(orderId) {
        main.showLoader()
        cm.openThreadOne({ p: "order_details", id: String(orderId), driver_id: store.driver_id,
                           fill: "finilizeLoadOrder" })
    }

    // ---- Views --------------------------------------------------------------

    function goToMain() { mainFlick.currentTab = "main" }
    function gotToOrderDetail() {
        mainFlick.currentTab = "orderDetail"
        reloadWaypoint()
    }
    function gotToOrderMap() {
        mainFlick.currentTab = "orderMap"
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
        mapView.update()
    }

    function startGuidance() {
        if (Qt.platform.os === "android")
            cm.goToCoords(String(routeDestLat), String(routeDestLon))
        else
            main.showopenmaps(routeDestLat, routeDestLon)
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
        main.showLoader()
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
        main.displayTab("dashboard")
        if (form !== "none")
            main.changePage("OrderHistory", -1)
    }

    // ---- Take and refuse ----------------------------------------------------

    function takeOrder(order, fromList) {
        var o = Logic.copyRow(order)
        var p = config.acceptRequest !== "" ? config.acceptRequest
                                              : (fromList ? Logic.acceptRequest(o.order_type) : "accept_job")
        var fill = fromList ? "validAcceptKarhoo" : ""
        if (p === "accept_ima_job" && o.order_is_notime === true) {
            delaySheet.order = o
            delaySheet.fill = fill
            delaySheet.show()
            return
        }
        sendAccept(p, o, fill, "0")
    }

    // The server reads the order as `id`; `order_id` names it too.
    function sendAccept(p, o, fill, delai) {
        main.showLoader()
        cm.openThreadOne(Requests.acceptOrder(store, p, Logic.text(o.order_id), fill,
                                              p === "accept_ima_job" ? delai : undefined))
    }

    function refuseOrder(order) {
        var o = Logic.copyRow(order)
        var id = Logic.text(o.order_id)
        if (o.order_type === "letaxi") {
            cm.openThreadOne({ p: "letaxi_reject", order_id: id, id: id, driver_id: store.driver_id,
                               fill: "finalizeAddOrder" })
        } else if (o.order_type === "galacsi") {
            main.showPopupDetails("Attention",
                                  "Attention si vous refusez cette course, elle sera refusée pour l'ensemble de votre groupement et ne sera plus acceptable. Cette action est irréversible.",
                                  "Annuler", "Je confirme", true, function () {
                                      cm.openThreadOne({ p: "reject_galacsi", order_id: id, id: id,
                                                         driver_id: store.driver_id, fill: "finalizeAddOrder" })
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
        cm.openThreadOne({ p: "user_details", user_id: Logic.text(currentOrder.order_client_id),
                           driver_id: store.driver_id, group: store.group, fill: "fillClientListAndShow" })
    }

    // The order form: "add" with goback for the return ride, "edit", or
    // "" (state unchanged) to duplicate.
    function openForm(state, goback) {
        var data = { order_id: Logic.text(currentOrder.order_id) }
        if (state !== "")
            data.state = state
        if (goback)
            data.goback = true
        main.displayTab("add-order", data)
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

    function showActions() { actionsSheet.show() }

    // Every action that changes an order ends on the dashboard.
    function leaveToDashboard() {
        actionsSheet.hide()
        goToMain()
        main.displayTab("dashboard")
    }

    function resetOrder() {
        main.showPopup("Réinitialisation de la course", "Etes-vous certain de vouloir réinitialiser cette course ?",
                       true, function () {
                           cm.openThreadOne(Requests.set_status(store, Logic.text(currentOrder.order_id), "-1",
                                                                "resetStatus"))
                           store.has_started_job = false
                           leaveToDashboard()
                       })
    }

    function showHistorySheet(request) {
        if (request) {
            store.orderHistory.clear()
            cm.openThreadOne({ p: "get_history", id: Logic.text(currentOrder.order_id), driver_id: store.driver_id,
                               fill: "fillHistoryOrder" })
        }
        historySheet.show()
    }

    // ---- Events from the store ----------------------------------------------

    Connections {
        target: orderList.store
        function onEmitEvent(functionName) {
            switch (functionName) {
            case Events.NextState:
                orderList.nextState()
                orderList.reloadWaypoint()
                break
            case Events.ForceFinishOrder:
                orderList.forceFinishOrder()
                break
            case Events.FinilizeLoadOrder:
                orderList.currentOrder = orderList.store.currentOrder.count > 0
                        ? Logic.copyRow(orderList.store.currentOrder.get(0)) : ({})
                orderList.call = orderList.store.callCurrent.count > 0
                        ? Logic.copyRow(orderList.store.callCurrent.get(0)) : null
                console.log("ORDER STATUS: " + orderList.currentOrder.order_status)
                orderList.gotToOrderDetail()
                break
            case Events.ChangeTabOrder:
                orderList.setTab(orderList.store.defaultTabOrders)
                break
            case Events.LoadOrder:
                if (orderList.store.loadPrivateId !== "") {
                    orderList.currentOrder = ({})
                    var id = orderList.store.loadPrivateId
                    orderList.store.loadPrivateId = ""
                    orderList.loadOrder(id)
                }
                break
            case Events.HideLoaders:
            case Events.ErrorHandler:
                // A status change that failed leaves the order as it was.
                orderList.currentLoadingStatus = false
                orderList.loadingOrderId = ""
                break
            }
        }
    }

    // ---- Contents -----------------------------------------------------------

    Flickable {
        id: mainFlick
        objectName: "mainFlick"

        property string currentTab: "main"

        anchors.fill: parent
        interactive: false
        clip: true
        contentWidth: width * 2
        contentHeight: height
        contentX: currentTab === "main" ? 0 : width
        Behavior on contentX { NumberAnimation { duration: StyleDalven.shortDuration; easing.type: Easing.InOutQuad } }

        OrderListMain {
            id: mainView
            width: mainFlick.width
            height: mainFlick.height
            screen: orderList
        }

        OrderDetailView {
            id: detailView
            objectName: "orderDetailBlock"
            x: mainFlick.width
            width: mainFlick.width
            height: mainFlick.height
            visible: mainFlick.currentTab === "orderDetail"
            screen: orderList
        }

        OrderMapView {
            id: mapView
            objectName: "orderMapBlock"
            x: mainFlick.width
            width: mainFlick.width
            height: mainFlick.height
            visible: mainFlick.currentTab === "orderMap"
            screen: orderList
        }
    }

    // ---- Sheets -------------------------------------------------------------

    OrderActionsSheet {
        id: actionsSheet
        objectName: "orderActionPopup"
        screen: orderList
    }

    ActionSheet {
        id: delaySheet
        objectName: "delaySheet"
        property var order: ({})
        property string fill: ""
        title: "Délai"
        actions: [{ id: "15", text: "15 mins" }, { id: "30", text: "30 mins" }, { id: "45", text: "45 mins" }]
        onTriggered: orderList.sendAccept("accept_ima_job", order, fill, id)
    }

    ActionSheet {
        id: historySheet
        objectName: "historySheet"
        title: "HISTORIQUE"
        actions: {
            var rows = []
            var model = orderList.store.orderHistory
            for (var i = 0; i < model.count; ++i)
                rows.push({ text: model.get(i).history_label, detail: model.get(i).history_date })
            return rows
        }
    }
}
