import QtQuick 2.15
import QtTest 1.2
import KorrivantoTest 1.0

// What native code calls on the window when a notification or the server
// asks for a screen, and the window's overlays.
WindowTestCase {
    name: "EntryPoints"

    function test_entryPointsWaitForASession_data() {
        return [
            { tag: "jobs", fn: "changePageToJobsId", args: ["5"] },
            { tag: "order", fn: "changePageToOrderId", args: ["5"] },
            { tag: "planned", fn: "changePageToPrevu", args: [] },
            { tag: "fleet", fn: "changePageToFlotte", args: [] },
            { tag: "karhoo", fn: "changePageToKarhoo", args: [] },
            { tag: "ima", fn: "changePageToIma", args: [] },
            { tag: "france taxi", fn: "changePageToFranceTaxi", args: [] },
            { tag: "le.taxi", fn: "changePageToLeTaxi", args: [] },
            { tag: "galacsi", fn: "changePageToGalacsi", args: [] },
            { tag: "extern", fn: "changePageToExtern", args: [] },
            { tag: "chat id", fn: "changePageToChatId", args: ["5"] },
            { tag: "chat", fn: "changePageToChat", args: [] },
            { tag: "notification", fn: "changePageToNotification", args: [] },
            { tag: "calls", fn: "changePageToCalls", args: [] },
            { tag: "main", fn: "changePageToMain", args: [] },
            { tag: "history", fn: "changePageToHistory", args: [] },
            { tag: "history finished", fn: "changePageToHistoryFinish", args: [] },
            { tag: "status", fn: "changePageToStatusId", args: ["5"] },
            { tag: "list", fn: "changePageToList", args: [] },
            { tag: "transferred", fn: "changePageToTransferredId", args: ["5"] },
            { tag: "invitation", fn: "changePageToInvitation", args: [] },
            { tag: "le.taxi settings", fn: "changePageToSettingLeTaxi", args: [] },
            { tag: "book", fn: "changePageToBook", args: [] },
            { tag: "add order", fn: "changePageToAddOrder", args: ["5", "e30="] },
            { tag: "call report", fn: "changePageToRaccrocheId", args: ["5"] }
        ]
    }
    function test_entryPointsWaitForASession(row) {
        window.changePageTo("Login")
        // Known ids but no connection yet: nothing may happen.
        store.driver_id = "7"
        store.user_id = "9"
        store.is_driver_deb = true
        window[row.fn].apply(window, row.args)
        compare(window.currentPage, "Login")
        compare(window.getTabSelectorState(), "closed")
        compare(cm.requests.length, 0)
        compare(callCount("getDashboard"), 0)
        compare(item("callReportChooser").state, "hidden")
    }

    function test_ordersEntryPointsOpenTheirTab_data() {
        return [
            { tag: "planned", fn: "changePageToPrevu", tab: "planning", orders: "myOrders" },
            { tag: "fleet", fn: "changePageToFlotte", tab: "planning", orders: "allOrders" },
            { tag: "karhoo", fn: "changePageToKarhoo", tab: "planningkarhoo", orders: "incomingOrders" },
            { tag: "ima", fn: "changePageToIma", tab: "planningima", orders: "incomingOrders" },
            { tag: "france taxi", fn: "changePageToFranceTaxi", tab: "planningfranceTaxi", orders: "incomingOrders" },
            { tag: "le.taxi", fn: "changePageToLeTaxi", tab: "planningLetaxi", orders: "incomingOrders" },
            { tag: "galacsi", fn: "changePageToGalacsi", tab: "planningGalacsi", orders: "incomingOrders" },
            { tag: "extern", fn: "changePageToExtern", tab: "planningextern", orders: "incomingOrders" }
        ]
    }
    function test_ordersEntryPointsOpenTheirTab(row) {
        connectDriver()
        var events = []
        store.emitEvent.connect(function (name) { events.push(name) })
        window[row.fn]()
        compare(window.getTabSelector().getCurrentTab(), row.tab)
        compare(store.defaultTabOrders, row.orders)
        verify(events.indexOf("changeTabOrder") !== -1)
    }

    function test_jobsFollowTheDispatchMode() {
        connectDriver()
        window.changePageToJobsId("1")
        compare(callCount("getDashboard"), 1)
        compare(window.getTabSelectorState(), "closed")
        store.no_dispatch = true
        window.changePageToJobsId("1")
        compare(window.getTabSelector().getCurrentTab(), "planning")
        compare(store.defaultTabOrders, "incomingOrders")
    }

    function test_customerHistoryAsksForBothLists() {
        connectCustomer()
        window.changePageToHistoryFinish()
        compare(window.currentPage, "Client/OrderHistory")
        compare(store.defaultTabOrders, "finishedOrdersTab")
        var planned = requests("get_prevu")
        compare(planned.length, 1)
        compare(planned[0].user_id, "9")
        compare(planned[0].isuser, true)
        compare(planned[0].fill, "fillclientOrdersPrevuList")
        var finished = requests("get_termines")[0]
        compare(finished.rows, "20")
        compare(finished.page, 1)
        window.changePageToStatusId("44")
        var opened = requests("get_prevu")[2]
        compare(opened.order_id, "44")
        compare(opened.fill, "fillToOpenMapClient")
    }

    function test_addOrderPutsTheCallInTheForm() {
        connectDriver()
        window.changePageToAddOrder("12", cm.toBase64(JSON.stringify({ call_id: 12, call_number: "0611223344" })))
        compare(store.callCurrent.count, 1)
        compare(store.callCurrent.get(0).call_number, "0611223344")
        var request = requests("get_calls")[0]
        compare(request.id, "12")
        compare(request.group, "3")
        compare(request.fill, "fillCurrentCall")
    }

    function test_callReportChooserSendsTheAnswer() {
        connectDriver()
        window.changePageToRaccrocheId("31")
        var chooser = item("callReportChooser")
        compare(chooser.state, "show")
        tap("raccrocheBooking")
        compare(chooser.state, "hidden")
        var status = requests("set_status_raccroche")[0]
        compare(status.raccroche_id, "31")
        compare(status.status, "0")
        compare(requests("get_calls")[0].id, "31")
        verify(window.loaderShowed())
        window.changePageToRaccrocheId("32")
        window.closeRaccroche()
        compare(chooser.state, "hidden")
    }

    function test_notificationsWithoutQueryAreIgnored() {
        window.showNotificationPopup("Titre", "Texte", "jobs", "yes")
        compare(item("notificationCard").shown, false)
        compare(callCount("speak"), 0)
    }

    function test_notificationCardShowsAndOpensItsDestination() {
        window.showNotificationPopup("Titre", "Texte", "page?p=chat&id=4", "yes")
        compare(cm.callsNamed("speak")[0][0], "Texte")
        var card = item("notificationCard")
        compare(card.shown, true)
        compare(item("notificationTitle").text, "Titre")
        tap("notificationSee")
        compare(cm.callsNamed("receiveNotification")[0][0], "page?p=chat&id=4")
        compare(card.shown, false)
    }

    function test_jobNotificationsRefreshTheDashboardInstead() {
        connectDriver()
        window.showNotificationPopup("Titre", "Texte", "page?p=jobs&id=4", "no")
        compare(callCount("getDashboard"), 1)
        compare(callCount("speak"), 0)
        compare(item("notificationCard").shown, false)
    }

    function test_toastsAndTheLoader() {
        window.showError("Mot de passe incorrect")
        var toast = item("bottomToast")
        compare(toast.title, "Erreur")
        compare(item("toastMessage").text, "Mot de passe incorrect")
        verify(Qt.colorEqual(toast.color, "#F42C53"))
        toast.hidePopupTimer.interval = 10
        window.showSuccess("Enregistré")
        compare(toast.title, "Information")
        tryCompare(toast, "shown", false)

        window.showLoader()
        verify(window.loaderShowed())
        window.hideLoader()
        verify(!window.loaderShowed())
        window.showLoading("Envoi", "Un instant")
        compare(item("loadingToast").hideLoadingPopupTimer.interval, 30000)
        store.hideLoaders()
        verify(!window.loaderShowed(), "an answer hides the loader")
    }

    function test_popupInputIsPassedToTheAction() {
        var received = []
        window.showPopupDetailsInputNumber("Montant", "", "Annuler", "Valider", true,
                                           function (value) { received.push(value) })
        var input = item("popupInput")
        verify(input.visible)
        compare(input.inputMethodHints, Qt.ImhDigitsOnly)
        input.setValue("42")
        tap("popupOk")
        compare(received, ["42"])
        compare(input.getValue(), "", "the input is cleared")
        compare(item("popup").state, "hidden")
    }

    function test_popupCancelRunsTheCancelAction() {
        var cancelled = 0
        window.showPopupDetails("Titre", "Texte", "Non", "Oui", true, function () { fail("confirmed") },
                                function () { cancelled++ })
        compare(item("popupCancel").text, "Non")
        tap("popupCancel")
        compare(cancelled, 1)
        window.showPopup("Titre", "Texte", false, null)
        verify(!item("popupCancel").visible)
    }

    function test_contactListFillsThePicker() {
        window.showContactList(JSON.stringify([{ firstName: "Ana", lastName: "Lima", phone: "0611" },
                                               { firstName: "Bo", lastName: "Ek", email: "b@e.fr" }]))
        compare(window.contactList.count, 2)
        compare(window.contactList.get(1).phone, "")
        compare(item("contactPicker").state, "show")
        tryVerify(function () { return findChild(window.contentItem, "contact0") !== null })
        tap("contact0")
        compare(window.contactListSelectedObject.phone, "0611")
    }

    function test_mapAppChooserOffersTheInstalledApps() {
        window.setopenmapsoptions("google,waze")
        var chooser = item("mapAppChooser")
        compare(chooser.nbButtons, 2)
        verify(!chooser.button1visible)
        window.showopenmaps(48.85, 2.35)
        tryCompare(chooser, "shown", true)
        tap("mapAppChooserButton3")
        compare(cm.callsNamed("goToCoords")[0], ["48.85", "2.35", "waze"])
    }

    function test_routeCardStaysReadableWithoutRoutes() {
        window.showMapPopup("48.85", "2.35", "48.86", "2.36", false, "77", false, "")
        var card = item("mapPopup")
        tryCompare(card, "shown", true)
        compare(card.routeText, "Itinéraire indisponible")
        window.hideMapPopup()
        compare(card.shown, false)
    }

    function test_routeCardReloadAsksForTheOrder() {
        connectCustomer()
        var card = item("mapPopup")
        card.reloadMapPopup.interval = 10
        window.showMapPopup("48.85", "2.35", "48.86", "2.36", true, "77", true, "")
        tryVerify(function () { return requests("get_prevu").length === 1 })
        var request = requests("get_prevu")[0]
        compare(request.order_id, "77")
        compare(request.fill, "fillToOpenMapClientReload")
        window.hideMapPopup()
    }

    function test_driverListTogglesThroughTheServer() {
        connectDriver()
        window.toggleShowDriverList()
        var request = requests("get_sidebar")[0]
        compare(request.fill, "filldriverListSidebar")
        verify(window.loaderShowed())
        store.emitEvent("openDriverListAfterFill")
        compare(item("driverSideList").state, "show")
        window.toggleShowDriverList()
        compare(item("driverSideList").state, "hidden")
    }

    function test_windowPropertiesForNativeCode() {
        window.setProperty("tokenNotification", "abc")
        compare(window.getProperty("tokenNotification"), "abc")
        compare(window.getProperty("currentPage"), "SplashScreen")
        compare(window.getNewOrderPopup(), item("newOrderPopup"))
        compare(window.getModalPicture(), item("photoChooser"))
        compare(window.getLeftMenuState(), "closed")
        window.showLeftMenu()
        compare(window.getLeftMenuState(), "opened")
        window.closeLeftMenu()
        compare(window.getToken(), "", "no push service on the desktop")
    }

    function test_driverSideListSortsTheBottomBucketsLast() {
        function driver(id, first, status, order) {
            return { driver_id: id, driver_firstname: first, driver_lastname: "X", driver_surname: "",
                     driver_status: status, driver_order: order }
        }
        store.driverList.append([driver(1, "Sam", "standard", 97), driver(2, "Lea", "free", 0),
                                 driver(3, "Max", "free", 0)])
        window.showDriverList()
        tryVerify(function () { return findChild(window.contentItem, "sideDriver2") !== null })
        compare(item("sideDriver0").Accessible.name, "Lea X")
        compare(item("sideDriver1").Accessible.name, "Max X")
        compare(item("sideDriver2").Accessible.name, "Sam X")
        tap("sideDriver1")
        var request = requests("driver")[0]
        compare(request.id, 3)
        compare(request.fill, "fillSelectDriver")
    }

    function test_chosenPhotoIsConfirmedThenUploaded() {
        connectDriver()
        store.uploadPhotoForProfile = true
        window.getModalPicture().photoSelected("file:///tmp/portrait.jpg")
        var confirm = item("photoConfirm")
        compare(confirm.state, "show")
        tap("photoOk")
        compare(confirm.state, "hidden")
        var upload = cm.requests.filter(function (r) { return r.worker === "upload" })
        compare(upload.length, 1)
        compare(upload[0].map.image2, "/tmp/portrait.jpg")
        compare(store.uploadPhotoForProfile, false)
    }

    function test_photoPathsBecomeUrls_data() {
        return [
            { tag: "absolute path", path: "/tmp/a.jpg", url: "file:///tmp/a.jpg" },
            { tag: "resource path", path: "/:/images/a.png", url: "file:/:/images/a.png" },
            { tag: "file url", path: "file:///tmp/a.jpg", url: "file:///tmp/a.jpg" },
            { tag: "bare name", path: "a.jpg", url: "file://a.jpg" }
        ]
    }
    function test_photoPathsBecomeUrls(row) {
        compare(item("photoConfirm").displayUrl(row.path), row.url)
    }

    function test_newOrderOfferCountsDown() {
        var offer = window.getNewOrderPopup()
        store.orderNotificationShowed = true
        offer.show(2)
        compare(offer.state, "show")
        compare(item("newOrderSeconds").text, "2 s")
        tryCompare(offer, "state", "hidden", 8000)
        compare(store.orderNotificationShowed, false, "the next offer may come")
    }

    function test_nameBanner() {
        window.showPopupName("Camille")
        compare(item("nameBanner").text, "Camille")
        verify(item("nameBanner").visible)
        window.hidePopupName()
        verify(!item("nameBanner").visible)
    }

    function test_routeThatNeverComesEndsTheWait() {
        var card = item("mapPopup")
        window.showMapPopup("48.85", "2.35", "48.86", "2.36", false, "77", false, "")
        // No map to answer: as with a routing service that stays silent.
        card.mapWanted = false
        card.routeTimeout.interval = 50
        card.updateRoute()
        compare(card.routeText, "Calcul de l'itinéraire...")
        tryCompare(card, "routeText", "Itinéraire indisponible")
        verify(card.routeFailed)
    }
}
