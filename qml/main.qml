import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15
import Style 1.0
import Elements.Shell 1.0
import Desktop 1.0
import "Data"
import "qrc:/Elements/Shell/Pages.js" as Pages
import "qrc:/js/Events.js" as Events

// The one window of the front end: the page stack, the store, and the
// functions that pages and native code call by name, one line each. The
// bodies live in Navigator (pages, tabs, entry points), ShellLayer (tab strip,
// menus, choosers), Overlays (popup, toasts, cards) and WindowServices
// (position, push token, timers).
ApplicationWindow {
    id: main

    readonly property bool isMobile: Qt.platform.os === "android" || Qt.platform.os === "ios"
    // On phones closing is the back key: it never closes the window.
    property bool closeIsBackKey: isMobile

    property string startPage: "SplashScreen"
    property string currentPage: "SplashScreen"
    property var currentPageItem: pageStack.count, pageStack.itemFor(currentPage)
    property bool reloadCurrentPage: false
    property var fromRight: -1
    property real topMargin: 30 * StyleDalven.scale
    property var pageData
    // The window's pages, from the one page table (Shell/Pages.js).
    property variant pagesList: Pages.windowPages.slice()
    // Every page name of the table, the tab pages included (tests load each).
    function pageNames() { return Pages.allPages() }
    property variant historyPages: []
    property var dataCore: dataCore
    property string tokenNotification: "-1"
    property var contactList: overlays.contactList
    property var contactListSelectedObject: overlays.selectedContact

    // Deployment addresses opened in the browser.
    property string legalNoticeUrl: "https://www.korrivanto.fr/mentions-legales"
    property string privacyPolicyUrl: "https://www.korrivanto.fr/politique-de-confidentialite"

    visible: true
    title: desktopWindow.title
    width: isMobile ? Screen.width : desktopWindow.restored.width
    height: isMobile ? Screen.height : desktopWindow.restored.height
    x: isMobile ? 0 : desktopWindow.restored.x
    y: isMobile ? 0 : desktopWindow.restored.y
    minimumWidth: isMobile ? 0 : desktopWindow.minimumWidth
    minimumHeight: isMobile ? 0 : desktopWindow.minimumHeight
    flags: isMobile ? (Qt.Window | Qt.MaximizeUsingFullscreenGeometryHint)
                    : (Qt.WindowCloseButtonHint | Qt.CustomizeWindowHint | Qt.Dialog | Qt.WindowTitleHint
                       | Qt.WindowMinimizeButtonHint | Qt.WindowMaximizeButtonHint)
    color: StyleDalven.background_gray
    Screen.orientationUpdateMask: Qt.LandscapeOrientation | Qt.PortraitOrientation
                                  | Qt.InvertedLandscapeOrientation | Qt.InvertedPortraitOrientation

    Binding { target: StyleDalven; property: "viewSize"; value: Qt.size(main.width, main.height) }

    FontLoader { source: "qrc:/fonts/Poppins-Regular.ttf" }
    FontLoader { source: "qrc:/fonts/Poppins-Medium.ttf" }
    FontLoader { source: "qrc:/fonts/Poppins-SemiBold.ttf" }
    FontLoader { source: "qrc:/fonts/Poppins-Bold.ttf" }

    Data {
        id: dataCore
        objectName: "mainData"
    }

    Navigator {
        id: navigator
        window: main
        store: dataCore
        tabs: shell.tabSelector
    }

    DesktopWindow {
        id: desktopWindow
        window: main.isMobile ? null : main
        store: dataCore
        defaultWidth: Screen.width / 3
        defaultHeight: Screen.height - 100
        // The smallest phone the pages are drawn for. Sizes follow the window
        // (a 414 × 736 frame that fits in it), so every page fits at this
        // size too; a minimum in scaled points would shrink with the window.
        minimumWidth: 320
        minimumHeight: 480
    }
    DesktopKeys { objectName: "desktopKeys"; navigator: main }
    AttentionWatcher { objectName: "attentionWatcher"; store: dataCore }

    Connections {
        target: dataCore
        function onEmitEvent(functionName) {
            if (functionName === Events.OpenDriverListAfterFill)
                main.showDriverList()
            else if (functionName === Events.OpenDriverPopupAfterFill)
                main.openDriverPopupAfterFill()
        }
    }

    // Logs the first frame that shows each newly current page (start-up
    // timings are read from these lines).
    property bool pageFrameLogged: false
    onCurrentPageChanged: pageFrameLogged = false
    Connections {
        target: main
        enabled: !main.pageFrameLogged
        function onFrameSwapped() {
            main.pageFrameLogged = true
            console.log("page shown: " + main.currentPage)
        }
    }

    onClosing: {
        console.log("closing")
        if (!closeIsBackKey)
            return
        close.accepted = false
        navigator.backKey(true)
    }

    // ---- Navigation ------------------------------------------------------

    function changePage(newPage, pfromRight, data) { navigator.changePage(newPage, pfromRight, data) }
    function changePageTo(newPage) { changePage(newPage, false, "undefined") }
    function goToPreviousPage() { navigator.goToPreviousPage() }
    function addToHistory(page) { navigator.addToHistory(page) }
    function clearHistory() { historyPages = [] }
    function displayTab(tab, data) { navigator.displayTab(tab, data) }
    function backKey(mayExit) { navigator.backKey(mayExit) }

    function getTabSelector() { return shell.tabSelector }
    function getLeftMenuState() { return shell.leftMenu.state }
    function getTabSelectorState() { return shell.tabSelector.state }
    function getNewOrderPopup() { return shell.newOrderPopup }
    function getModalPicture() { return shell.photoChooser }

    function getProperty(prop) { return main[prop] }
    function setProperty(prop, val) { main[prop] = val }

    // ---- Entry points of notifications and server actions ----------------

    function changePageToJobsId() { navigator.openJobs() }
    function changePageToOrderId(id) { navigator.openOrder(id) }
    function changePageToPrevu() { navigator.openDriverOrders("planning", "myOrders") }
    function changePageToFlotte() { navigator.openDriverOrders("planning", "allOrders") }
    function changePageToKarhoo() { navigator.openDriverOrders("planningkarhoo", "incomingOrders") }
    function changePageToIma() { navigator.openDriverOrders("planningima", "incomingOrders") }
    function changePageToFranceTaxi() { navigator.openDriverOrders("planningfranceTaxi", "incomingOrders") }
    function changePageToLeTaxi() { navigator.openDriverOrders("planningLetaxi", "incomingOrders") }
    function changePageToGalacsi() { navigator.openDriverOrders("planningGalacsi", "incomingOrders") }
    function changePageToExtern() { navigator.openDriverOrders("planningextern", "incomingOrders") }
    function changePageToChatId(id) { navigator.openChat("perso", id) }
    function changePageToChat() { navigator.openChat("messages") }
    function changePageToNotification() { navigator.openChat("notifications") }
    function changePageToCalls() { navigator.openDriverTab("phone") }
    function changePageToMain() { navigator.openDriverTab("dashboard") }
    function changePageToHistory() { navigator.openCustomerOrders("incomingOrdersTab") }
    function changePageToHistoryFinish() { navigator.openCustomerOrders("finishedOrdersTab") }
    function changePageToStatusId(id) { navigator.openCustomerOrder(id) }
    function changePageToBook() { navigator.openCustomerPage("Client/Map") }
    function changePageToList() { navigator.openOrderHistory() }
    function changePageToTransferredId() { navigator.openOrderHistory() }
    function changePageToInvitation() { navigator.openInvitations() }
    function changePageToSettingLeTaxi() { navigator.openLeTaxiSettings() }
    function changePageToAddOrder(id, dataCall) { navigator.openAddOrder(id, dataCall) }
    function changePageToRaccrocheId(rid) { if (navigator.driverReady()) shell.showCallReport(rid) }
    function changePageToDebId(id) {}
    function changePageToCallId(id) {}
    function changePageToConfirmId(id) {}
    function changePageToPrevuId(id) {}
    function changePageToGrades() {}

    // ---- Overlays ----------------------------------------------------------

    function popup(options) { overlays.popup(options) }
    function showPopup(title, message, cancelButton, confirmAction) {
        overlays.popup({ title: title, message: message, cancelButton: cancelButton, confirmAction: confirmAction })
    }
    function showPopupDetails(title, message, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        overlays.popupVariant("", arguments)
    }
    function showPopupDetailsImage(title, message, imgUrl, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        overlays.popupVariant("image", arguments)
    }
    function showPopupDetailsInput(title, message, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        overlays.popupVariant("text", arguments)
    }
    function showPopupDetailsInputNumber(title, message, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        overlays.popupVariant("number", arguments)
    }
    function showPopupDetailsInputTel(title, message, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        overlays.popupVariant("tel", arguments)
    }
    function hidePopup() { overlays.hidePopup() }
    function showPopupName(name) { overlays.showName(name) }
    function hidePopupName() { overlays.hideName() }

    function showError(message) { overlays.error("Erreur", message) }
    function showSuccess(message) { overlays.success("Information", message) }
    function showErrorTitle(title, message) { overlays.error(title, message) }
    function showSuccessTitle(title, message) { overlays.success(title, message) }
    function showBottomPopup(title, message, popupColor, textColor) { overlays.toast(title, message, popupColor, textColor) }
    function hideBottomPopup() { overlays.hideToast() }

    function showLoader() { showLoading("Chargement en cours...", "Veuillez patienter.") }
    function showLoading(title, message) { overlays.showLoading(title, message) }
    function hideLoader() { overlays.hideLoading() }
    function loaderShowed() { return overlays.loaderShown }

    function showContactList(data) { overlays.showContacts(data) }
    function setopenmapsoptions(option) { shell.setMapApps(option) }
    function showopenmaps(lat, lng) { shell.showMapApps(lat, lng) }
    function showPhoto(url) { shell.showPhoto(url) }

    function showNotificationPopup(title, text, destination, read) { overlays.showNotification(title, text, destination, read) }
    function hideNotificationPopup() { overlays.hideNotification() }

    function showMapPopup(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver, imageDriver) {
        overlays.showRoute(arguments)
    }
    function reloadDriverPosition(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver, imageDriver) {
        overlays.reloadRoute(arguments)
    }
    function hideMapPopup() { overlays.hideRoute() }

    function showDriverPopup(driver_id) { overlays.requestDriverCard(driver_id) }
    function hideDriverPopup() { overlays.hideDriverCard() }
    function openDriverPopupAfterFill() { overlays.showDriverCard() }

    function toggleShowDriverList() { shell.toggleDriverList() }
    function showDriverList() { shell.showDriverList() }
    function hideDriverList() { shell.hideDriverList() }

    function showLeftMenu() { shell.leftMenu.state = "opened" }
    function closeLeftMenu() { shell.leftMenu.state = "closed" }
    function showLeftMenuClient() { shell.leftMenuClient.state = "opened" }
    function closeLeftMenuClient() { shell.leftMenuClient.state = "closed" }

    function closeRaccroche() { shell.hideCallReport() }

    // ---- Position and push token -------------------------------------------

    function checkPositionStarted() { services.checkPositionStarted() }
    function setTimeIntervalPosition(time) { services.setTimeIntervalPosition(time) }
    function getToken() { return services.getToken() }

    // ---- Contents, bottom to top: pages, shell (z 8), modals (z 1000) ------

    PageStack { id: pageStack }

    ShellLayer { id: shell; anchors.fill: parent; z: 8; store: dataCore }

    Overlays { id: overlays; anchors.fill: parent; z: 1000; store: dataCore }

    WindowServices {
        id: services
        store: dataCore
        isMobile: main.isMobile
        driverListShown: shell.driverListShown
    }
}
