import QtQuick 2.15
import Style 1.0

// The customer's menu. Every entry closes the menu and only chooses the page:
// the page asks for its data itself.
SlideMenu {
    id: leftMenuClient

    readonly property var store: main.dataCore

    function go(page) {
        state = "closed"
        main.changePage(page)
    }

    header: Text {
        x: 20 * StyleDalven.scale
        width: leftMenuClient.width - 40 * StyleDalven.scale
        text: (leftMenuClient.store.currentUser.user_firstname || "") + " " + (leftMenuClient.store.currentUser.user_lastname || "")
        color: StyleDalven.yellow
        font: StyleDalven.fontHeading22
        elide: Text.ElideRight
    }

    MenuEntry {
        objectName: "clientMenuBook"
        icon: "qrc:/images/car-outline-yellow.png"
        text: "Réserver"
        onTriggered: leftMenuClient.go("Client/Map")
    }
    MenuEntry {
        objectName: "clientMenuOrders"
        icon: "qrc:/images/list-yellow.png"
        text: "Mes réservations"
        onTriggered: {
            leftMenuClient.store.defaultTabOrders = "incomingOrdersTab"
            leftMenuClient.go("Client/OrderHistory")
        }
    }
    MenuEntry {
        objectName: "clientMenuAddresses"
        icon: "qrc:/images/addressbook-yellow.png"
        text: "Mes adresses"
        onTriggered: leftMenuClient.go("Client/Addresses")
    }
    MenuEntry {
        objectName: "clientMenuCard"
        icon: "qrc:/images/credit-card-yellow.png"
        text: "Carte bancaire"
        onTriggered: leftMenuClient.go("Client/Card")
    }
    MenuEntry {
        objectName: "clientMenuAccount"
        icon: "qrc:/images/user-yellow.png"
        text: "Mon compte"
        onTriggered: leftMenuClient.go("Client/Profile")
    }
    MenuEntry {
        objectName: "clientMenuLogout"
        icon: "qrc:/images/logout-yellow.png"
        text: "Déconnexion"
        onTriggered: {
            leftMenuClient.state = "closed"
            leftMenuClient.store.logout()
        }
    }
    MenuEntry {
        objectName: "clientMenuLegal"
        icon: "qrc:/images/info-yellow.png"
        text: "Mentions légales"
        onTriggered: {
            leftMenuClient.state = "closed"
            Qt.openUrlExternally(main.legalNoticeUrl)
        }
    }
}
