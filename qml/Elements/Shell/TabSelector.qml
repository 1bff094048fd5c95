import QtQuick 2.15
import Style 1.0
import "Pages.js" as Pages
import "qrc:/js/Requests.js" as Requests

// The driver's bottom bar and the tab pages it opens over the dashboard.
Item {
    id: tabSelector

    property int minimunHeight: 70 * StyleDalven.scale
    property alias currentTab: navBar.currentTab
    property alias tabData: navBar.tabData
    readonly property Item currentTabItem: contentLoader.item

    // Tab name → page name, from the one page table.
    readonly property var tabPages: Pages.tabPages

    state: "closed"
    states: [
        State { name: "closed" },
        State { name: "opened" }
    ]
    onStateChanged: {
        if (state === "opened")
            initLoadedView()
        else
            changeSource("")
    }

    function getCurrentTab() { return navBar.currentTab }

    function setCurrentTab(tab, data) {
        navBar.tabData = data === undefined ? null : data
        navBar.currentTab = tab
        applyTab(tab)
    }

    function showDriverMap() { setCurrentTab("drivermap") }
    function showNotificationsDiscussions() { setCurrentTab("messages") }

    function applyTab(tab) {
        if (tab === "dashboard" || tab === "" || tab === undefined) {
            state = "closed"
            if (tab === "dashboard" && main.currentPage !== "Dashboard")
                main.changePage("Dashboard", -1)
            return
        }
        var page = tabPages[tab]
        if (page === undefined) {
            console.log("Unknown tab", tab)
            return
        }
        if (tab === "phone")
            refreshCalls()
        changeSource(Pages.url(page))
        if (state !== "opened")
            state = "opened"
    }

    // The calls tab loads asynchronously: its lists are asked for at once.
    function refreshCalls() {
        var store = main.dataCore
        store.driverListCombobox.clear()
        cm.openThreadTwo(Requests.comboboxDrivers(store))
        store.calls.clear()
        cm.openThreadOne(Requests.get_calls(store))
    }

    // Closes the loaded tab page, then loads `source` ("" empties the strip).
    function changeSource(source) {
        if (contentLoader.item) {
            console.log("AFTER CLOSE " + contentLoader.item.pageName)
            contentLoader.item.afterClose()
        }
        if (source !== "" && contentLoader.source.toString() === source && contentLoader.item) {
            initLoadedView()
            return
        }
        contentLoader.source = source
    }

    function initLoadedView() {
        var page = contentLoader.item
        if (!page)
            return
        console.log("INIT VIEW " + page.pageName)
        if (navBar.tabData !== undefined && navBar.tabData !== null)
            page.loadData(navBar.tabData)
        page.initView()
    }

    Loader {
        id: contentLoader
        objectName: "tabContentLoader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: navBar.top
        asynchronous: true
        visible: tabSelector.state === "opened"
        onLoaded: tabSelector.initLoadedView()
    }

    Rectangle {
        id: navBar

        property string currentTab: "dashboard"
        property var tabData: null
        property real space: width / 4

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: tabSelector.minimunHeight + StyleDalven.bottomMargin
        color: StyleDalven.white

        Row {
            anchors.fill: parent
            anchors.bottomMargin: StyleDalven.bottomMargin

            TabAction {
                objectName: "tabDashboard"
                width: navBar.space
                height: parent.height
                text: "DASHBOARD"
                icon: "home"
                selected: navBar.currentTab === "dashboard"
                onTriggered: tabSelector.setCurrentTab("dashboard")
            }
            TabAction {
                objectName: "tabAddOrder"
                width: navBar.space
                height: parent.height
                text: "COMMANDE"
                icon: "plus"
                selected: navBar.currentTab === "add-order"
                onTriggered: tabSelector.setCurrentTab("add-order", null)
            }
            TabAction {
                objectName: "tabPlanning"
                width: navBar.space
                height: parent.height
                text: "PLANNING"
                icon: "calendar"
                badge: main.dataCore.prevu_count
                selected: navBar.currentTab.indexOf("planning") === 0
                onTriggered: tabSelector.setCurrentTab("planning")
            }
            TabAction {
                objectName: "tabCalls"
                width: navBar.space
                height: parent.height
                text: "APPELS"
                icon: "phone"
                visible: main.dataCore.is_driver_deb || main.dataCore.force_show_call
                selected: navBar.currentTab === "phone"
                onTriggered: tabSelector.setCurrentTab("phone")
            }
        }
    }
}
