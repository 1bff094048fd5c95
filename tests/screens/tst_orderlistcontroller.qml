import QtQuick 2.15
import QtTest 1.2
import Elements.Orders 1.0

// The order list's controller alone: a small store and a window that
// records what it is asked to show; `cm` records the requests.
TestCase {
    id: testCase
    name: "OrderListController"

    Component {
        id: storeComponent
        QtObject {
            property string driver_id: "7"
            property string group: "3"
            property string defaultTabOrders: "myOrders"
            property bool has_sector: false
            property string fav_sector: ""
            property bool is_driver_deb: false
            property bool show_number: false
            property bool has_started_job: false
            property string loadPrivateId: ""
            property string currentUserToOpenAndEdit: ""
            property real currentLatitude: 48.8
            property real currentLongitude: 2.3
            property ListModel ordersList: ListModel {}
            property ListModel incomingOrdersList: ListModel {}
            property ListModel allOrdersList: ListModel {}
            property ListModel currentOrder: ListModel {}
            property ListModel callCurrent: ListModel {}
            property ListModel orderHistory: ListModel {}
            property ListModel driverListCombobox: ListModel {}
            property ListModel finishOrdersList: ListModel {}
            property ListModel accountsList: ListModel {}
            signal emitEvent(string functionName)
            function formatDateDB(d) { return Qt.formatDate(d, "dd/MM/yyyy") }
            function getOrderIndex(id, model) {
                for (var i = 0; i < model.count; ++i) {
                    if (String(model.get(i).order_id) === String(id))
                        return i
                }
                return -1
            }
        }
    }

    // Records each call as [name, arguments…]; popups confirm at once.
    Component {
        id: windowComponent
        QtObject {
            property var calls: []
            function record(name, args) { calls = calls.concat([[name].concat(Array.prototype.slice.call(args))]) }
            function named(name) { return calls.filter(function (c) { return c[0] === name }) }
            function showLoader() { record("showLoader", arguments) }
            function displayTab(tab, data) { record("displayTab", arguments) }
            function changePage(page, fromRight) { record("changePage", arguments) }
            function showopenmaps(lat, lng) { record("showopenmaps", arguments) }
            function showPopupName(name) { record("showPopupName", arguments) }
            function showPopup(title, message, cancel, action) {
                record("showPopup", arguments)
                action()
            }
            function showPopupDetails(title, message, cancelText, okText, cancel, action) {
                record("showPopupDetails", arguments)
                action()
            }
        }
    }

    Component {
        id: controllerComponent
        OrderListController {}
    }

    property var store
    property var window
    property var controller

    function init() {
        cm.reset()
        store = createTemporaryObject(storeComponent, testCase)
        window = createTemporaryObject(windowComponent, testCase)
        controller = createTemporaryObject(controllerComponent, testCase, { store: store, window: window })
        controller.initView()
        cm.reset()
    }

    function order(extra) {
        var o = { order_id: "5", order_status: "incoming", order_payment_id: "3", order_driver_id: 7,
                  order_type: "internal", order_client_id: "44", order_client_phone: "0612345678",
                  order_from_lat: "48.85", order_from_lng: "2.35", order_to_lat: "48.72", order_to_lng: "2.37" }
        for (var k in extra)
            o[k] = extra[k]
        return o
    }

    function test_order_actions_data() {
        return [
            { tag: "return ride", name: "returnRide", tab: ["add-order", { order_id: "5", state: "add", goback: true }] },
            { tag: "edit", name: "edit", tab: ["add-order", { order_id: "5", state: "edit" }] },
            { tag: "duplicate", name: "duplicate", tab: ["add-order", { order_id: "5" }] },
            { tag: "start", name: "start", p: "set_status", fields: { status: "0", id: "5", fill: "changeStatusOrder" } },
            { tag: "take", name: "take", p: "accept_job", fields: { order_id: "5", fill: "" } },
            { tag: "customer", name: "customer", p: "user_details", fields: { user_id: "44", fill: "fillClientListAndShow" } },
            { tag: "passenger", name: "passenger", p: "add_call_request", fields: { client_number: "0612345678" } },
            { tag: "closing form", name: "closingForm", p: "get_price", fields: { id: "5", fill: "fillPrice" } },
            { tag: "reset", name: "reset", p: "set_status", fields: { status: "-1", fill: "resetStatus" }, tab: ["dashboard"] },
            { tag: "map", name: "map", view: "orderMap" },
            { tag: "back", name: "main", view: "main" },
            { tag: "actions", name: "actions", signal: "actionsAsked" },
            { tag: "history", name: "history", signal: "historyAsked" }
        ]
    }

    // Every name a view raises reaches its action.
    function test_order_actions(data) {
        controller.currentOrder = order()
        controller.currentTab = "orderDetail"
        var raised = []
        controller.actionsAsked.connect(function () { raised.push("actionsAsked") })
        controller.historyAsked.connect(function () { raised.push("historyAsked") })
        controller.orderAction(data.name)
        if (data.p) {
            var sent = cm.requestsFor(data.p)
            compare(sent.length, 1, data.p)
            for (var key in data.fields)
                compare(sent[0][key], data.fields[key], key)
        } else {
            compare(cm.requests.length, 0, "sends nothing")
        }
        if (data.tab) {
            var tabs = window.named("displayTab")
            compare(tabs.length, 1)
            compare(tabs[0][1], data.tab[0])
            if (data.tab.length > 1)
                compare(JSON.stringify(tabs[0][2]), JSON.stringify(data.tab[1]))
        }
        if (data.view)
            compare(controller.currentTab, data.view)
        compare(raised, data.signal ? [data.signal] : [])
    }

    function test_delay_before_an_ima_order_without_time() {
        controller.listKind = "ima"
        var asked = 0
        controller.delayAsked.connect(function () { asked++ })
        controller.takeOrder(order({ order_type: "ima", order_is_notime: true }), true)
        compare(asked, 1)
        compare(cm.requestsFor("accept_ima_job").length, 0, "waits for the delay")
        controller.acceptWithDelay("45")
        var sent = cm.requestsFor("accept_ima_job")
        compare(sent.length, 1)
        compare([sent[0].order_id, sent[0].delai, sent[0].fill], ["5", "45", "validAcceptKarhoo"])
        controller.acceptWithDelay("15")
        compare(cm.requestsFor("accept_ima_job").length, 1, "one delay, one request")
    }

    // The store's events drive the status cycle; only the confirmation moves the order.
    function test_status_follows_the_store_events() {
        store.ordersList.append(order({ order_payment_id: "1" }))
        controller.startOrder(store.ordersList.get(0))
        compare(controller.currentLoadingStatus, true)
        compare(store.ordersList.get(0).order_status, "incoming")
        store.emitEvent("nextState")
        compare(controller.currentLoadingStatus, false)
        compare(store.ordersList.get(0).order_status, "running")
        compare(store.has_started_job, true)
        compare(controller.routeDestLat, 48.85, "before the pick-up the route leads to the client")

        controller.startOrder(store.ordersList.get(0))
        store.emitEvent("errorHandler")
        compare(controller.currentLoadingStatus, false, "a failed change frees the button")
        compare(store.ordersList.get(0).order_status, "running")

        store.emitEvent("forceFinishOrder")
        compare(store.ordersList.get(0).order_status, "finished")
        compare(store.has_started_job, false)
        compare(window.named("displayTab")[0][1], "dashboard")
        compare(window.named("changePage").length, 0, "cash needs no closing form")
    }

    function test_filter_tab_all_drops_number_and_date_filters_data() {
        return [
            { tag: "number", number: "1234", reload: true },
            { tag: "start date", start: new Date(2026, 10, 3), reload: true },
            { tag: "end date", end: new Date(2026, 10, 9), reload: true },
            { tag: "nothing set", reload: false }
        ]
    }

    function test_filter_tab_all_drops_number_and_date_filters(data) {
        controller.setTab("allOrders")
        controller.setFilterTab(data.number ? "filterNumber" : "filterDate")
        if (data.number)
            controller.setFilter("number", data.number)
        if (data.start)
            controller.setFilter("start", data.start)
        if (data.end)
            controller.setFilter("end", data.end)
        controller.setFilter("payment", "2")
        var resets = 0
        controller.filtersReset.connect(function () { resets++ })
        cm.reset()
        controller.setFilterTab("filterAll")
        compare([controller.currentSearchNumber, controller.currentSearchDateDeb, controller.currentSearchDateFin],
                ["", "", ""])
        compare(resets, 1, "the fields show the cleared filters")
        var sent = cm.requestsFor("commandes_globales")
        compare(sent.length, data.reload ? 1 : 0)
        if (data.reload) {
            compare([sent[0].order_id, sent[0].start, sent[0].end, sent[0].page], ["", "", "", "1"])
            compare(sent[0].payment, "2", "the other filters stay")
        }

        // Choosing another filter tab only shows its fields.
        cm.reset()
        controller.setFilterTab("filterNumber")
        compare(cm.requests.length, 0)
    }
}
