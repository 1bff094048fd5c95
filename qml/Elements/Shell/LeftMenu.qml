import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0
import "qrc:/js/Requests.js" as Requests
import "qrc:/js/Events.js" as Events

// The driver's menu. Every entry closes the menu and only chooses the page:
// the page asks for its data itself.
SlideMenu {
    id: leftMenu

    signal pageChanged()

    readonly property var store: main.dataCore
    readonly property bool fleetDriver: store.is_driver_deb !== true
    property bool historyUnfolded: false

    function go(page) {
        state = "closed"
        pageChanged()
        main.changePage(page)
    }

    function openPlanning(tab) {
        state = "closed"
        store.defaultTabOrders = "incomingOrders"
        main.displayTab(tab)
    }

    function openHistory(status) {
        store.defaultTabHistory = status
        go("OrderHistory")
    }

    header: Text {
        x: 20 * StyleDalven.scale
        width: leftMenu.width - 40 * StyleDalven.scale
        text: (leftMenu.store.currentDriver.driver_firstname || "") + " " + (leftMenu.store.currentDriver.driver_lastname || "")
        color: StyleDalven.yellow
        font: StyleDalven.fontHeading22
        elide: Text.ElideRight
    }

    MenuEntry {
        objectName: "menuHome"
        icon: "qrc:/images/home-yellow.png"
        text: "Accueil"
        onTriggered: leftMenu.go("Dashboard")
    }
    MenuEntry {
        objectName: "menuNotifications"
        icon: "qrc:/images/bell-yellow.png"
        text: "Notifications"
        onTriggered: {
            leftMenu.state = "closed"
            leftMenu.store.defaultTabNotifications = "notifications"
            main.displayTab("messages")
        }
    }
    MenuEntry {
        objectName: "menuNotes"
        icon: "qrc:/images/notes-yellow.png"
        text: "Notes"
        visible: leftMenu.fleetDriver
        onTriggered: leftMenu.go("Notes")
    }
    MenuEntry {
        objectName: "menuPartners"
        icon: "qrc:/images/users-yellow.png"
        text: "Partenaires"
        visible: !leftMenu.fleetDriver
        onTriggered: leftMenu.go("Invitations")
    }
    MenuEntry {
        objectName: "menuDispatchCalendar"
        icon: "qrc:/images/calendar-event-yellow.png"
        text: "Cal. dispatch"
        visible: leftMenu.store.show_dispatch_calendar === true
        onTriggered: {
            leftMenu.state = "closed"
            leftMenu.pageChanged()
            main.changePage("CalendarWeb", false, { url: leftMenu.store.dispatch_calendar_url })
        }
    }
    MenuEntry {
        objectName: "menuWeeklyCalendar"
        icon: "qrc:/images/calendar-week-yellow.png"
        text: "Cal. hebdo"
        visible: leftMenu.store.show_weekly_calendar === true
        onTriggered: {
            leftMenu.state = "closed"
            leftMenu.pageChanged()
            main.changePage("CalendarWeb", false, { url: leftMenu.store.weekly_calendar_url })
        }
    }
    MenuEntry {
        objectName: "menuExtern"
        icon: "qrc:/images/car-outline-yellow.png"
        text: "Courses externes"
        visible: leftMenu.fleetDriver
        onTriggered: leftMenu.openPlanning("planningextern")
    }
    MenuEntry {
        objectName: "menuKarhoo"
        icon: "qrc:/images/car-outline-yellow.png"
        text: "Karhoo"
        visible: leftMenu.store.accept_karhoo === true
        onTriggered: leftMenu.openPlanning("planningkarhoo")
    }
    MenuEntry {
        objectName: "menuIma"
        icon: "qrc:/images/car-outline-yellow.png"
        text: "IMA"
        visible: leftMenu.store.accept_ima === true
        onTriggered: leftMenu.openPlanning("planningima")
    }
    MenuEntry {
        objectName: "menuFranceTaxi"
        icon: "qrc:/images/car-outline-yellow.png"
        text: "France Taxi"
        visible: leftMenu.store.accept_france_taxi === true
        onTriggered: leftMenu.openPlanning("planningfranceTaxi")
    }
    Item {
        width: parent.width
        height: visible ? 48 * StyleDalven.scale : 0
        visible: leftMenu.store.showLeTaxi === true
        MenuEntry {
            objectName: "menuLeTaxi"
            icon: "qrc:/images/car-outline-yellow.png"
            width: parent.width - leTaxiSwitch.width - 20 * StyleDalven.scale
            text: "Le.Taxi"
            onTriggered: leftMenu.openPlanning("planningLetaxi")
        }
        KorrivantoBooleanInput {
            id: leTaxiSwitch
            objectName: "menuLeTaxiSwitch"
            anchors.right: parent.right
            anchors.rightMargin: 20 * StyleDalven.scale
            anchors.verticalCenter: parent.verticalCenter
            width: 50 * StyleDalven.scale
            placeholderText: "Le.Taxi"
            checked: leftMenu.store.enableLeTaxi === true
            onClickedinput: {
                leftMenu.store.enableLeTaxi = checked
                cm.openThreadOne(Requests.letaxi_enable(leftMenu.store, checked))
            }
            Connections {
                target: leftMenu.store
                function onEmitEvent(functionName) {
                    if (functionName === Events.UpdateLeTaxi)
                        leTaxiSwitch.checked = leftMenu.store.enableLeTaxi === true
                }
            }
        }
    }
    MenuEntry {
        objectName: "menuGalacsi"
        icon: "qrc:/images/car-outline-yellow.png"
        text: "GalacSI"
        visible: leftMenu.store.showGalacsi === true
        onTriggered: leftMenu.openPlanning("planningGalacsi")
    }
    MenuEntry {
        objectName: "menuHistory"
        icon: "qrc:/images/history-yellow.png"
        text: "Historique"
        onTriggered: leftMenu.historyUnfolded = !leftMenu.historyUnfolded
    }
    MenuEntry {
        objectName: "menuHistoryFinished"
        icon: "qrc:/images/circle-check-yellow.png"
        text: "Terminée(s)"
        indent: 36
        visible: leftMenu.historyUnfolded
        onTriggered: leftMenu.openHistory("1")
    }
    MenuEntry {
        objectName: "menuHistoryCanceled"
        icon: "qrc:/images/circle-x-yellow.png"
        text: "Annulée(s)"
        indent: 36
        visible: leftMenu.historyUnfolded
        onTriggered: leftMenu.openHistory("2")
    }
    MenuEntry {
        objectName: "menuInvoicing"
        icon: "qrc:/images/invoice-yellow.png"
        text: "Facturation"
        visible: leftMenu.fleetDriver
        onTriggered: leftMenu.go("Facturation")
    }
    MenuEntry {
        objectName: "menuClients"
        icon: "qrc:/images/users-yellow.png"
        text: "Clients"
        onTriggered: leftMenu.go("Clients")
    }
    MenuEntry {
        objectName: "menuAddresses"
        icon: "qrc:/images/addressbook-yellow.png"
        text: "Adresses prédéfinies"
        visible: leftMenu.fleetDriver
        onTriggered: leftMenu.go("Addresses")
    }
    MenuEntry {
        objectName: "menuStats"
        icon: "qrc:/images/chart-yellow.png"
        text: "Statistiques"
        visible: leftMenu.fleetDriver
        onTriggered: leftMenu.go("Stats")
    }
    MenuEntry {
        objectName: "menuSettings"
        icon: "qrc:/images/settings-yellow.png"
        text: "Réglages"
        onTriggered: leftMenu.go("Settings")
    }
    MenuEntry {
        objectName: "menuTutorials"
        icon: "qrc:/images/school-yellow.png"
        text: "Tutoriels"
        onTriggered: leftMenu.go("Tutos")
    }
    MenuEntry {
        objectName: "menuLegal"
        icon: "qrc:/images/info-yellow.png"
        text: "Mentions légales"
        onTriggered: {
            leftMenu.state = "closed"
            Qt.openUrlExternally(main.legalNoticeUrl)
        }
    }
    MenuEntry {
        objectName: "menuLogout"
        icon: "qrc:/images/logout-yellow.png"
        text: "Déconnexion"
        onTriggered: {
            leftMenu.state = "closed"
            leftMenu.store.logout()
        }
    }
}
