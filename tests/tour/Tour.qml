import QtQuick 2.15

// The stops of the screenshot tour, in order. Each stop names its picture,
// prepares the window and the store with representative data, then shows a
// page (`page`), a tab (`tab`) or leaves the window as prepared.
// prepare(main, store, items) gets the window, the store and `items`, whose
// item(objectName) finds any item on screen. To add a finished screen, add a
// stop here.
QtObject {
    // The look the stops are shown in: theme (1 night, 2 day), zoom level and
    // the palette the server sends with it. The layout check sets them.
    property int lookTheme: 1
    property real lookZoom: 1
    property var lookAsset: ({})
    // The colours in the order the style's setThemeColor takes them.
    readonly property var colourNames: ["white", "background_gray", "dark_gray", "light_gray", "blue", "red",
        "orange", "green", "yellow", "purple", "gray", "grayhl", "side_bar_background", "side_bar_driverName",
        "side_bar_standard", "darkButton_text", "darkButton_background"]
    function applyLook(store) {
        store.applyTheme(lookTheme, lookZoom, colourNames.map(function (name) { return lookAsset[name] }))
    }

    readonly property var driverAnswer: ({
        status: "200",
        data: {
            status: "Libre", timerstatus: 120, debgroupID: "", standard: "on", radioStatus: "1",
            radio_volume: 80, prevu_count: 3, theme: lookTheme, zoom_level: lookZoom, has_report: 0,
            theme_asset: lookAsset, message: { unread: 2, details: "Rappel : réunion à 18h" }
        }
    })

    readonly property var sidebarAnswer: ({
        status: "200",
        data: {
            standard: [{ id: 4, firstname: "Mehdi", lastname: "Amrani", user: "Mehdi", phone: "0600000004" }],
            libre: [{ id: 1, firstname: "Camille", lastname: "Durand", user: "Cam", phone: "0611223344" },
                    { id: 5, firstname: "Julien", lastname: "Petit", user: "Ju", phone: "0600000005" }],
            course: [{ id: 6, firstname: "Olivier", lastname: "Morel", user: "Olive", phone: "0600000006" }],
            absent: [{ id: 7, firstname: "Sébastien", lastname: "Roy", user: "Seb", phone: "0600000007" }]
        }
    })

    function signInDriver(main, store) {
        store.driver_id = "1"
        store.group = "1"
        store.setConnected(true)
        store.setDriverInfo(JSON.stringify(driverAnswer))
        var d = store.currentDriver
        d.driver_firstname = "Camille"
        d.driver_lastname = "Durand"
        d.driver_email = "camille.durand@korrivanto.example"
        d.driver_phone = "0611223344"
        d.driver_surname = "Cam"
        d.driver_society = "Taxis Durand"
        d.driver_socialplace = "12 rue de la Gare, 69003 Lyon"
        d.driver_siret = "123 456 789 00012"
        d.driver_tva_number = "FR12123456789"
        d.driver_picture = ""
    }

    // ---- Dashboard and order lists ----
    function orderElement(i, extra) {
        var places = ["Gare Part-Dieu, Lyon", "Aéroport Saint-Exupéry", "Place Bellecour, Lyon", "Hôpital Édouard Herriot",
                      "Cité Internationale, Lyon", "Vieux Lyon, Lyon"]
        var e = { idc: String(100 + i), date: i < 3 ? "13/12/2026" : "14/12/2026", hour: (8 + i) + ":15",
                  origin: places[i % places.length], dest: places[(i + 2) % places.length],
                  origin_lat: "45.7605", origin_lon: "4.8596", dest_lat: "45.7256", dest_lon: "5.0811",
                  firstname: ["Léa", "Marc", "Sophie", "Hugo", "Inès", "Paul"][i % 6],
                  lastname: ["Martin", "Bernard", "Thomas", "Robert", "Richard", "Petit"][i % 6], civ: i % 2 ? "M." : "Mme.",
                  phone: "0612345678", payment: String(1 + i % 8), status: ["incoming", "running", "ready", "onboard"][i % 4],
                  accepted: "1", obs: i % 3 === 0 ? "Code porte 4B12, rappeler le 06 12 34 56 78" : "",
                  estimate: i % 2 ? "32 €" : "", distance: "12.4", people: "2", suitcase: "1" }
        for (var k in extra)
            e[k] = extra[k]
        return e
    }
    function orders(count, extra) {
        var rows = []
        for (var i = 0; i < count; ++i)
            rows.push(orderElement(i, extra))
        return JSON.stringify({ status: "200", data: rows })
    }
    function listPage(items) { return items.item("tabContentLoader").item }
    function openList(main, store, tab, fill, extra) {
        main.hideLoader()
        store.defaultTabOrders = "incomingOrders"
        main.displayTab(tab)
        fillLater.fill = fill
        fillLater.json = orders(6, extra)
        fillLater.store = store
        fillLater.main = main
        fillLater.restart()
    }
    // The list asks the server when it opens: answer once it has.
    property Timer fillLater: Timer {
        property string fill
        property string json
        property var store
        property var main
        interval: 300
        onTriggered: { store[fill](json); main.hideLoader() }
    }
    function showDashboard(main, store) {
        var d = store.currentDriver
        var on = ["interface_status", "interface_standard", "interface_radio", "interface_appel", "interface_carte",
                  "interface_message", "interface_planning", "interface_reglages"]
        for (var i = 0; i < on.length; ++i)
            d[on[i]] = true
        store.showRadio = true
        store.nbrUser = "4"
        store.force_show_call = true
        store.currentPlanned = { order_id: "120", order_reference: "AT120", order_date: "13/12/2026 à 14:30",
                                 order_from_place: "Gare Part-Dieu, Lyon", order_to_place: "Aéroport Saint-Exupéry",
                                 order_client_firstname: "Léa", order_client_lastname: "Martin", order_payment_id: "1",
                                 order_status: "incoming", order_driver_id: 1 }
        store.currentPlannedCount = 1
        main.displayTab("dashboard")
    }

    property var stops: [
        { name: "splash-screen", page: "SplashScreen" },
        { name: "login-location-notice", page: "Login" },
        { name: "login-choice", prepare: function (main, store) { main.hidePopup() } },
        { name: "login-form", prepare: function (main, store, items) {
            items.item("myAccountButton").clicked()
            items.item("phoneInput").setValue("0611223344")
            items.item("passwordInput").setValue("demo-taxi")
        } },
        { name: "login-refused", prepare: function (main, store) {
            main.showError("Identifiant ou mot de passe incorrect.")
        } },
        { name: "forgotten-password", prepare: function (main, store) {
            main.hideBottomPopup()
            main.showPopupDetailsInputTel("Votre numéro de téléphone.", "", "Annuler", "Envoyer", true, function () {})
        } },
        { name: "my-profile", page: "MyProfile", prepare: function (main, store) {
            main.hidePopup()
            signInDriver(main, store)
        } },
        { name: "left-menu", prepare: function (main, store) { main.showLeftMenu() } },
        { name: "driver-side-list", prepare: function (main, store) {
            main.closeLeftMenu()
            store.filldriverListSidebar(JSON.stringify(sidebarAnswer))
            main.showDriverList()
        } },
        { name: "notification-card", prepare: function (main, store) {
            main.hideDriverList()
            main.showNotificationPopup("Notification reçue !", "Nouveau message de la centrale.", "app?p=chat&id=3", "no")
        } },
        { name: "route-card-offline", prepare: function (main, store) {
            main.hideNotificationPopup()
            main.showMapPopup("45.7640", "4.8357", "45.7485", "4.8467", false, "12", false, "")
        } },
        { name: "call-report", prepare: function (main, store) {
            main.hideMapPopup()
            main.changePageToRaccrocheId("31")
        } },
        { name: "loading", prepare: function (main, store) {
            main.closeRaccroche()
            main.showLoader()
        } },
        { name: "dashboard", page: "Dashboard", prepare: function (main, store) {
            main.hideLoader()
            showDashboard(main, store)
        } },
        { name: "dashboard-tiles-opened", prepare: function (main, store, items) {
            items.item("courseTile").state = "opened"
            items.item("standardTile").state = "opened"
        } },
        { name: "dashboard-tiles-closed", prepare: function (main, store, items) {
            items.item("courseTile").state = "closed"
            items.item("standardTile").state = "closed"
            items.item("radioTile").state = "opened"
        } },
        { name: "dashboard-planning-tile", prepare: function (main, store, items) {
            items.item("dashboardActionList").positionViewAtEnd()
            items.item("planningTile").state = "opened"
        } },
        { name: "dashboard-edit-mode", prepare: function (main, store, items) {
            items.item("dashboardActionList").positionViewAtBeginning()
            items.item("dashboardActionList").editMode = true
        } },
        { name: "orders-mine", prepare: function (main, store, items) {
            items.item("dashboardActionList").editMode = false
            openList(main, store, "planning", "fillOrderList")
            store.defaultTabOrders = "myOrders"
        } },
        { name: "orders-incoming", prepare: function (main, store, items) {
            listPage(items).setTab("incomingOrders")
            fillLater.fill = "fillIncomingOrdersList"
            fillLater.json = orders(6, { accepted: "0", order_type: "karhoo" })
            fillLater.restart()
        } },
        { name: "orders-fleet", prepare: function (main, store, items) {
            listPage(items).setTab("allOrders")
            fillLater.fill = "fillAllOrdersList"
            fillLater.json = orders(6, { accepted: "2" })
            fillLater.restart()
        } },
        { name: "orders-date-filter", prepare: function (main, store, items) {
            listPage(items).filtertab = "filterDate"
        } },
        { name: "order-detail", prepare: function (main, store, items) {
            main.hideLoader()
            store.finilizeLoadOrder(JSON.stringify({ status: "200", data: orderElement(1, { status: "running" }) }))
        } },
        { name: "order-map", prepare: function (main, store, items) { listPage(items).gotToOrderMap() } },
        { name: "order-actions", prepare: function (main, store, items) {
            listPage(items).gotToOrderDetail()
            listPage(items).showActions()
        } },
        { name: "orders-karhoo", prepare: function (main, store) {
            openList(main, store, "planningkarhoo", "fillIncomingOrdersListKarhoo", { accepted: "0" })
        } },
        { name: "orders-ima", prepare: function (main, store) {
            openList(main, store, "planningima", "fillIncomingOrdersListIma", { accepted: "0" })
        } },
        { name: "orders-france-taxi", prepare: function (main, store) {
            openList(main, store, "planningfranceTaxi", "fillIncomingOrdersListFranceTaxi", { accepted: "0" })
        } },
        { name: "orders-le-taxi", prepare: function (main, store) {
            openList(main, store, "planningLetaxi", "fillIncomingOrdersListLeTaxi", { accepted: "0" })
        } },
        { name: "orders-galacsi", prepare: function (main, store) {
            openList(main, store, "planningGalacsi", "fillIncomingOrdersListGalacsi", { accepted: "0" })
        } },
        { name: "orders-extern", prepare: function (main, store) {
            openList(main, store, "planningextern", "fillIncomingOrdersListExtern", { accepted: "0" })
        } }
    ]
}
