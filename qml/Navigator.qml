import QtQuick 2.15
import "qrc:/js/Requests.js" as Requests
import "qrc:/js/Events.js" as Events

// How the window moves between pages and tabs, and what the entry points that
// native code calls (one line each in main.qml) do. Menus, tiles and entry
// points only choose the page and pass its data: the page's initView() sends
// the requests it needs.
QtObject {
    id: navigator

    // The window it drives and the store it reads.
    property var window
    property var store
    // The tab strip (TabSelector) of the window.
    property var tabs

    // The store asks for navigation by name; only these functions run.
    property Connections storeRequests: Connections {
        target: navigator.store
        function onNavigationRequested(action, args) {
            if (Events.navigations.indexOf(action) === -1) {
                console.log("navigation not allowed:", action)
                return
            }
            navigator.window[action].apply(navigator.window, args)
        }
    }

    function changePage(newPage, pfromRight, data) {
        // A name without a page would leave the window blank.
        if (window.pagesList.indexOf(newPage) === -1) {
            console.log("changePage: no page named", newPage)
            return
        }
        if (pfromRight === "false" || pfromRight === undefined)
            pfromRight = false
        else if (pfromRight === "true")
            pfromRight = true
        if (data === "undefined")
            data = undefined
        window.fromRight = pfromRight
        window.pageData = data
        if (newPage === window.currentPage) {
            window.reloadCurrentPage = true
            window.reloadCurrentPage = false
        }
        window.currentPage = newPage
        if (newPage === "Login") {
            store.driverList.clear()
            window.hideDriverList()
        }
    }

    // The phone's back key, and Escape on the desktop: back to the dashboard
    // (driver) or the booking map (customer); on those and on the login page
    // the phone leaves the program (mayExit), the desktop stays.
    function backKey(mayExit) {
        var page = window.currentPage
        if ((page === "Dashboard" && tabs.getCurrentTab() === "dashboard") || page === "Login"
                || page === "Client/Map") {
            if (mayExit)
                cm.exitApp()
        } else if (store.driver_id !== "") {
            window.displayTab("dashboard")
        } else {
            window.changePageTo("Client/Map")
        }
    }

    function goToPreviousPage() {
        var history = window.historyPages
        if (history.length <= 1)
            return
        var previous = history[history.length - 2]
        window.historyPages = history.slice(0, history.length - 2)
        var data = []
        data.dontreload = true
        changePage(previous, true, data)
    }

    function addToHistory(page) {
        var list = window.historyPages.slice()
        var i = list.indexOf(page)
        if (i !== -1)
            list = list.slice(0, i)
        list.push(page)
        window.historyPages = list
    }

    function displayTab(tab, data) {
        if (tab === "mapdriver")
            tabs.showDriverMap()
        else if (tab === "messages" || tab === "notifications")
            tabs.showNotificationsDiscussions()
        else {
            tabs.state = "opened"
            tabs.setCurrentTab(tab, data)
        }
    }

    // ---- Entry points of notifications and server actions ----------------

    function driverReady() { return store.connected === true && store.driver_id !== "" }
    function customerReady() { return store.connected === true && store.user_id !== "" }

    function openOrders(tab, ordersTab) {
        store.defaultTabOrders = ordersTab
        store.emitEvent(Events.ChangeTabOrder)
        displayTab(tab)
    }

    function openJobs() {
        if (!driverReady())
            return
        if (store.no_dispatch === true)
            openOrders("planning", "incomingOrders")
        else
            cm.getDashboard()
    }

    function openOrder(id) {
        if (!driverReady())
            return
        store.loadPrivateId = id
        openOrders("planning", "myOrders")
    }

    function openDriverOrders(tab, ordersTab) {
        if (driverReady())
            openOrders(tab, ordersTab)
    }

    function openChat(notificationsTab, privateId) {
        if (!driverReady())
            return
        if (privateId !== undefined)
            store.loadPrivateId = privateId
        store.defaultTabNotifications = notificationsTab
        store.emitEvent(Events.ChangeTabChat)
        displayTab("messages")
    }

    function openDriverTab(tab) {
        if (driverReady())
            displayTab(tab)
    }

    // The customer's bookings; the page asks for both of its lists.
    function openCustomerOrders(ordersTab) {
        if (!customerReady())
            return false
        store.defaultTabOrders = ordersTab
        store.emitEvent(Events.ChangeTabOrder)
        changePage("Client/OrderHistory")
        return true
    }

    function openCustomerOrder(id) {
        if (openCustomerOrders("incomingOrdersTab"))
            cm.openThreadOne(Requests.get_prevu(store, id, "fillToOpenMapClient"))
    }

    function openCustomerPage(page) {
        if (customerReady())
            changePage(page)
    }

    // Finished orders; the page asks for them and for the accounts.
    function openOrderHistory() {
        if (!driverReady())
            return
        store.defaultTabHistory = ""
        changePage("OrderHistory")
    }

    function openInvitations() {
        if (driverReady() && store.is_driver_deb === true)
            changePage("Invitations")
    }

    function openLeTaxiSettings() {
        if (!driverReady())
            return
        store.enableLeTaxi = true
        store.emitEvent(Events.UpdateLeTaxi)
        displayTab("dashboard")
        changePage("Settings")
        changePage("LeTaxi")
    }

    // The order form with the call that `dataCall` carries (base64 JSON).
    function openAddOrder(id, dataCall) {
        if (!driverReady())
            return
        var row
        try {
            row = JSON.parse(cm.fromBase64(dataCall))
        } catch (e) {
            console.log("changePageToAddOrder: unreadable call", e)
            return
        }
        store.callCurrent.clear()
        store.callCurrent.append(row)
        cm.openThreadOne(Requests.get_calls(store, id))
    }
}
