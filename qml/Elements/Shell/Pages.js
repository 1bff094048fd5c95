.pragma library
// Every screen of the front end in one table. Each name is a document under
// qrc:/Pages/. The window's page stack makes one loader per window page, in
// this order; the tab strip shows a tab page over the dashboard.

var windowPages = ["SplashScreen", "Login", "Dashboard", "CalendarWeb", "Notes", "Note",
    "Invitations", "Facturation", "OrderHistory", "OrderPrice", "VitaleCard", "Clients", "Client",
    "Addresses", "Address", "Settings", "Stats", "MyProfile", "Galacsi", "LeTaxi", "Tessa",
    "MangopayPayments", "Payments", "SettingsVitaleCard", "SettingsNotifications", "SettingsRadio",
    "SettingsInterface", "MyCar", "Tutos", "Client/AddressEdit", "Client/Addresses", "Client/Card",
    "Client/Map", "Client/OrderHistory", "Client/Profile", "Client/OrderEdit", "Client/CGU"]

// The page of each tab (the "dashboard" tab closes the strip instead).
var tabPages = {
    "add-order": "OrderEdit",
    "planning": "OrderList",
    "planningextern": "OrderListExtern",
    "planningkarhoo": "OrderListKarhoo",
    "planningima": "OrderListIma",
    "planningfranceTaxi": "OrderListFranceTaxi",
    "planningLetaxi": "OrderListLeTaxi",
    "planningGalacsi": "OrderListGalacsi",
    "phone": "Calls",
    "drivermap": "DriverMap",
    "messages": "NotificationsDiscussions"
}

function url(name) {
    return "qrc:/Pages/" + name
}

// Every page name, window pages first, each once.
function allPages() {
    var names = windowPages.slice()
    for (var tab in tabPages) {
        if (names.indexOf(tabPages[tab]) === -1)
            names.push(tabPages[tab])
    }
    return names
}
