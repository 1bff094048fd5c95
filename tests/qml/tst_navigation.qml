import QtQuick 2.15
import QtTest 1.2
import KorrivantoTest 1.0

WindowTestCase {
    name: "Navigation"
    extraPages: ["TestProbe"] // the probe page of probe.qrc

    function test_startsOnTheSplashScreen() {
        compare(window.currentPage, "SplashScreen")
        compare(window.startPage, "SplashScreen")
        compare(window.historyPages.length, 0)
        verify(page("SplashScreen") !== null)
        compare(page("Dashboard"), null, "pages are created when first shown")
    }

    function test_firstShowGivesDataBeforeInitView() {
        window.changePage("TestProbe", false, { title: "given" })
        var probe = page("TestProbe")
        compare(probe.calls, ["loadData", "initView"])
        compare(probe.title, "given")
        compare(window.pageData, undefined)
        compare(window.currentPageItem, probe)
    }

    function test_changingToTheCurrentPageHidesAndShowsItAgain() {
        window.changePageTo("TestProbe")
        var probe = page("TestProbe")
        probe.calls = []
        window.changePage("TestProbe", "false", { title: "again" })
        compare(probe.calls, ["afterClose", "loadData", "initView"])
        compare(probe.title, "again")
        compare(window.currentPage, "TestProbe")
        compare(window.historyPages, ["TestProbe"])
    }

    function test_hidingAPageCallsAfterClose() {
        window.changePageTo("TestProbe")
        var probe = page("TestProbe")
        probe.calls = []
        window.changePageTo("Login")
        compare(probe.calls, ["afterClose"])
        tryCompare(item("pageLoader_TestProbe"), "visible", false)
    }

    function test_changePageNormalisesItsArguments_data() {
        return [
            { tag: "text false", fromRight: "false", expected: false },
            { tag: "text true", fromRight: "true", expected: true },
            { tag: "undefined", fromRight: undefined, expected: false },
            { tag: "no slide", fromRight: -1, expected: -1 }
        ]
    }
    function test_changePageNormalisesItsArguments(row) {
        window.changePage("TestProbe", row.fromRight, "undefined")
        compare(window.fromRight, row.expected)
        compare(page("TestProbe").calls, ["initView"], "the text undefined is no data")
    }

    function test_goingBackWithOneEntryDoesNothing() {
        window.changePageTo("Login")
        compare(window.historyPages, ["Login"])
        window.goToPreviousPage()
        compare(window.currentPage, "Login")
        compare(window.historyPages, ["Login"])
    }

    function test_goingBackReturnsToThePreviousPageWithoutReload() {
        window.changePageTo("TestProbe")
        window.changePageTo("Login")
        window.changePageTo("MyProfile")
        compare(window.historyPages, ["TestProbe", "Login", "MyProfile"])
        window.goToPreviousPage()
        compare(window.currentPage, "Login")
        compare(window.fromRight, true)
        compare(window.historyPages, ["TestProbe", "Login"])
        window.goToPreviousPage()
        compare(window.currentPage, "TestProbe")
        verify(page("TestProbe").dontreload, "the page is told not to reload")
        compare(window.historyPages, ["TestProbe"])
    }

    function test_returningToAPageInTheHistoryTruncatesIt() {
        window.changePageTo("Login")
        window.changePageTo("TestProbe")
        window.changePageTo("MyProfile")
        window.changePageTo("Settings")
        window.changePageTo("TestProbe")
        compare(window.historyPages, ["Login", "TestProbe"])
        window.addToHistory("Login")
        compare(window.historyPages, ["Login"])
        window.clearHistory()
        compare(window.historyPages, [])
    }

    function test_theSplashScreenStaysOutOfTheHistory() {
        window.changePageTo("Login")
        window.changePageTo("SplashScreen")
        compare(window.historyPages, ["Login"])
    }

    function test_goingToLoginForgetsTheDrivers() {
        store.driverList.append({ driver_id: 1, driver_status: "free", driver_firstname: "A",
                                  driver_lastname: "B", driver_surname: "" })
        window.showDriverList()
        window.changePageTo("Login")
        compare(store.driverList.count, 0)
        compare(item("driverSideList").state, "hidden")
    }

    function test_overlaysFollowThePageAndTheSession() {
        var tabs = item("tabSelector")
        var menu = item("leftMenu")
        verify(!tabs.visible && !menu.visible)
        window.changePageTo("Login")
        verify(!tabs.visible && !menu.visible)
        window.changePageTo("TestProbe")
        verify(menu.visible)
        verify(!tabs.visible, "no tab strip without a driver")
        connectDriver()
        verify(tabs.visible)
    }

    function test_displayTabRoutesToTheTabPages_data() {
        return [
            { tag: "driver map", tab: "mapdriver", current: "drivermap", page: "DriverMap" },
            { tag: "messages", tab: "messages", current: "messages", page: "NotificationsDiscussions" },
            { tag: "notifications", tab: "notifications", current: "messages", page: "NotificationsDiscussions" },
            { tag: "planning", tab: "planning", current: "planning", page: "orderList" },
            { tag: "karhoo", tab: "planningkarhoo", current: "planningkarhoo", page: "orderListKarhoo" },
            { tag: "new order", tab: "add-order", current: "add-order", page: "OrderEdit" }
        ]
    }
    function test_displayTabRoutesToTheTabPages(row) {
        connectDriver()
        window.changePageTo("Dashboard")
        window.displayTab(row.tab)
        var tabs = window.getTabSelector()
        compare(tabs.getCurrentTab(), row.current)
        compare(window.getTabSelectorState(), "opened")
        tryVerify(function () { return tabs.currentTabItem !== null }, 3000)
        compare(tabs.currentTabItem.pageName, row.page)
    }

    function test_theDashboardTabClosesTheStripAndShowsTheDashboard() {
        connectDriver()
        window.changePageTo("TestProbe")
        window.displayTab("planning")
        window.displayTab("dashboard")
        compare(window.getTabSelectorState(), "closed")
        compare(window.currentPage, "Dashboard")
        compare(window.fromRight, -1)
    }

    function test_thePhoneTabRefreshesTheCalls() {
        connectDriver()
        window.displayTab("phone")
        compare(requests("get_calls").length, 1)
        var calls = requests("get_calls")[0]
        compare(calls.fill, "fillCalls")
        compare(calls.driver_id, "7")
        compare(calls.page, "1")
        compare(requests("drivers").length, 1, "a fleet driver's colleagues")
        store.is_driver_deb = true
        window.displayTab("phone")
        compare(requests("indep_invited_drivers").length, 1)
    }

    function test_backKeyOnPhones_data() {
        return [
            { tag: "dashboard tab exits", driver: true, page: "Dashboard", tab: "", exits: true, after: "Dashboard" },
            { tag: "login exits", driver: false, page: "Login", tab: "", exits: true, after: "Login" },
            { tag: "booking map exits", driver: false, page: "Client/Map", tab: "", exits: true, after: "Client/Map" },
            { tag: "driver page returns to the dashboard", driver: true, page: "MyProfile", tab: "", exits: false, after: "Dashboard" },
            { tag: "driver tab returns to the dashboard", driver: true, page: "Dashboard", tab: "planning", exits: false, after: "Dashboard" },
            { tag: "customer page returns to the map", driver: false, page: "Client/Profile", tab: "", exits: false, after: "Client/Map" }
        ]
    }
    function test_backKeyOnPhones(row) {
        if (row.driver)
            connectDriver()
        window.changePageTo(row.page)
        if (row.tab !== "")
            window.displayTab(row.tab)
        window.closeIsBackKey = true
        window.close()
        verify(window.visible, "the window stays open")
        compare(callCount("exitApp"), row.exits ? 1 : 0)
        compare(window.currentPage, row.after)
        if (!row.exits && row.driver)
            compare(window.getTabSelectorState(), "closed")
    }

    function test_anUnknownPageNameChangesNothing() {
        window.changePageTo("Login")
        window.changePage("Loading", false, { title: "x" })
        compare(window.currentPage, "Login")
        compare(window.historyPages, ["Login"])
        compare(window.pageData, undefined)
    }
}
