import QtQuick 2.15
import QtTest 1.2
import KorrivantoTest 1.0

// Pages ask for their own data when shown, not when a menu or an entry point
// opens them; the way back shows the page as it was left; the store asks the
// window to navigate and the window runs only navigation functions.
WindowTestCase {
    name: "PageLoading"

    function test_aPageAsksForItsDataEachTimeItIsShownButNotOnTheWayBack() {
        connectDriver()
        window.changePageTo("Notes")
        compare(requests("get_notes").length, 1)
        window.changePageTo("Note")
        window.goToPreviousPage()
        compare(window.currentPage, "Notes")
        compare(requests("get_notes").length, 1, "coming back asks for nothing")
        window.changePageTo("Dashboard")
        window.changePageTo("Notes")
        compare(requests("get_notes").length, 2, "opened again, it asks again")
    }

    function test_entryPointsOpenPagesThatLoadThemselves_data() {
        return [
            { tag: "finished orders", fn: "changePageToList", page: "OrderHistory",
              requests: [["commandes_terminees", 1], ["get_companies", 1]] },
            { tag: "transferred order", fn: "changePageToTransferredId", page: "OrderHistory",
              requests: [["commandes_terminees", 1], ["get_companies", 1]] },
            { tag: "partners", fn: "changePageToInvitation", page: "Invitations",
              requests: [["get_indep_partners", 1]] }
        ]
    }
    function test_entryPointsOpenPagesThatLoadThemselves(row) {
        connectDriver()
        store.is_driver_deb = true
        store.defaultTabHistory = "2" // left by the menu's cancelled orders
        window[row.fn]("5")
        compare(window.currentPage, row.page)
        row.requests.forEach(function (r) { compare(requests(r[0]).length, r[1], r[0]) })
        var finished = requests("commandes_terminees")
        if (finished.length > 0) {
            compare(finished[0].status, undefined, "an entry point asks for the server's default list")
            compare(finished[0].page, "1")
        }
    }

    function test_theStoreAsksTheWindowToNavigate() {
        connectDriver()
        store.fillClientListAndShow(JSON.stringify({ status: "200", data: [] }))
        compare(window.currentPage, "Clients")
        store.finalizeAddOrder("{}")
        compare(window.getTabSelector().getCurrentTab(), "dashboard")
        // Only the window's navigation functions run.
        store.navigationRequested("showError", ["not a navigation"])
        compare(item("bottomToast").shown, false)
        store.navigationRequested("changePage", ["Stats"])
        compare(window.currentPage, "Stats")
    }
}
