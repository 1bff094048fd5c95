import QtQuick 2.15
import QtTest 1.2
import KorrivantoTest 1.0

WindowTestCase {
    name: "MenusAndProfile"
    extraPages: ["TestProbe"] // the probe page of probe.qrc

    function test_driverMenuEntries_data() {
        return [
            { tag: "home", entry: "menuHome", page: "Dashboard", requests: [] },
            { tag: "notes", entry: "menuNotes", page: "Notes", requests: [["get_notes", "fillNotesList"]] },
            { tag: "invoicing", entry: "menuInvoicing", page: "Facturation",
              requests: [["get_facturees", "fillFacturationOrdersList"], ["get_attente_facturation", "fillFacturationCnt"]] },
            { tag: "clients", entry: "menuClients", page: "Clients", requests: [["user_list", "fillClientList"]] },
            { tag: "addresses", entry: "menuAddresses", page: "Addresses",
              requests: [["get_driver_addresses_all", "fillAddressList"]] },
            { tag: "statistics", entry: "menuStats", page: "Stats", requests: [["calls_stats", "fillStats"]] },
            { tag: "settings", entry: "menuSettings", page: "Settings",
              requests: [["get_driver_display", "fillInterfaceOptions"], ["driver", "fillCurrentDriver"],
                         ["driver_extra", "fillCurrentDriverExtra"]] },
            { tag: "tutorials", entry: "menuTutorials", page: "Tutos", requests: [] }
        ]
    }
    function test_driverMenuEntries(row) {
        connectDriver()
        window.changePageTo("TestProbe")
        window.displayTab("planning")
        window.showLeftMenu()
        tap(row.entry)
        compare(window.getLeftMenuState(), "closed")
        compare(window.getTabSelectorState(), "closed", "a menu page change closes the tab strip")
        compare(window.currentPage, row.page)
        row.requests.forEach(function (r) {
            var sent = requests(r[0])
            compare(sent.length, 1, r[0])
            compare(sent[0].fill, r[1])
        })
    }

    function test_historyUnfoldsItsTwoLists() {
        connectDriver()
        window.changePageTo("TestProbe")
        window.showLeftMenu()
        verify(!item("menuHistoryCanceled").visible)
        tap("menuHistory")
        tap("menuHistoryCanceled")
        var sent = requests("commandes_terminees")[0]
        compare(sent.status, "2")
        compare(store.defaultTabHistory, "2")
        compare(requests("get_companies")[0].fill, "fillAccounts")
        compare(window.currentPage, "OrderHistory")
    }

    function test_entriesFollowTheDriversRights() {
        connectDriver()
        window.changePageTo("TestProbe")
        window.showLeftMenu()
        verify(item("menuNotes").visible)
        verify(!item("menuPartners").visible)
        verify(!item("menuKarhoo").visible)
        store.is_driver_deb = true
        store.accept_karhoo = true
        verify(!item("menuNotes").visible)
        verify(item("menuPartners").visible)
        tap("menuKarhoo")
        compare(window.getTabSelector().getCurrentTab(), "planningkarhoo")
        compare(store.defaultTabOrders, "incomingOrders")
    }

    function test_leTaxiSwitchTellsTheServer() {
        connectDriver()
        store.showLeTaxi = true
        window.changePageTo("TestProbe")
        window.showLeftMenu()
        tap("menuLeTaxiSwitch")
        compare(store.enableLeTaxi, true)
        compare(requests("letaxi_enable")[0].status, "ON")
        store.enableLeTaxi = false
        store.emitEvent("updateLeTaxi")
        compare(item("menuLeTaxiSwitch").checked, false)
    }

    function test_customerMenuEntries() {
        connectCustomer()
        window.changePageTo("TestProbe")
        window.showLeftMenuClient()
        tap("clientMenuOrders")
        compare(window.currentPage, "Client/OrderHistory")
        compare(store.defaultTabOrders, "incomingOrdersTab")
        compare(requests("get_prevu")[0].user_id, "9")
        compare(requests("get_termines")[0].page, 1)
        window.showLeftMenuClient()
        tap("clientMenuCard")
        compare(requests("get_card")[0].fill, "fillCurrentCard")
        compare(window.currentPage, "Client/Card")
    }

    function test_menuMaskClosesBothMenus() {
        window.changePageTo("TestProbe")
        window.showLeftMenu()
        tap("menuMask")
        compare(window.getLeftMenuState(), "closed")
    }

    function test_profileShowsInitialsWithoutPicture() {
        connectDriver()
        store.currentDriver.driver_firstname = "camille"
        store.currentDriver.driver_lastname = "durand"
        store.currentDriver.driver_picture = ""
        window.changePageTo("MyProfile")
        compare(item("profileInitials").text, "CD")
        compare(item("lastnameInput").getValue(), "durand")
        compare(item("passwordInput").getValue(), "", "the password field starts empty")
    }

    function test_profileSaveCopiesTheFormAndSends() {
        connectDriver()
        store.currentDriver.driver_lastname = "Durand"
        window.changePageTo("TestProbe")
        window.changePageTo("MyProfile")
        item("lastnameInput").setValue("Martin")
        item("siretInput").setValue("12345678900012")
        item("passwordInput").setValue("nouveau")
        var form = item("profileForm")
        form.contentY = form.contentHeight - form.height // scrolled to the button
        tap("saveProfileButton")
        compare(store.currentDriver.driver_lastname, "Martin")
        compare(store.currentDriver.driver_pass, "nouveau")
        var sent = requests("update_driver")
        compare(sent.length, 1)
        compare(sent[0].lastname, "Martin")
        compare(sent[0].siret, "12345678900012")
        compare(sent[0].fill, "finalizeUpdateDriver")
        tap("backButton")
        compare(window.currentPage, "TestProbe")
    }

    function test_profilePictureOpensTheLibrary() {
        connectDriver()
        window.changePageTo("MyProfile")
        store.uploadPhotoForProfile = false
        tap("profilePicture")
        compare(store.uploadPhotoForProfile, true)
    }
}
