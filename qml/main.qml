import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Window 2.15
import "Data"
import Style 1.0
import Elements.Overlays 1.0
import Elements.Shell 1.0

// The one window of the front end. It owns the page stack and the overlays
// that every page shares; pages navigate only through its functions, and
// native code calls the same functions by name.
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
    property variant pagesList: ["SplashScreen", "Login", "Dashboard", "CalendarWeb", "Notes", "Note",
        "Invitations", "Facturation", "OrderHistory", "OrderPrice", "VitaleCard", "Clients", "Client",
        "Addresses", "Address", "Settings", "Stats", "MyProfile", "Galacsi", "LeTaxi", "Tessa",
        "MangopayPayments", "Payments", "SettingsVitaleCard", "SettingsNotifications", "SettingsRadio",
        "SettingsInterface", "MyCar", "Tutos", "Client/AddressEdit", "Client/Addresses", "Client/Card",
        "Client/Map", "Client/OrderHistory", "Client/Profile", "Client/OrderEdit", "Client/CGU"]
    property variant historyPages: []
    property var dataCore: dataCore
    property string tokenNotification: "-1"
    property var contactList: contactListModel
    property var contactListSelectedObject: contactPicker.selectedContact

    // Deployment addresses opened in the browser.
    property string legalNoticeUrl: "https://www.korrivanto.fr/mentions-legales"
    property string privacyPolicyUrl: "https://www.korrivanto.fr/politique-de-confidentialite"

    visible: true
    title: "Korrivanto"
    width: isMobile ? Screen.width : Screen.width / 3
    height: isMobile ? Screen.height : Screen.height - 100
    // The smallest phone the pages are drawn for.
    minimumWidth: isMobile ? 0 : 320
    minimumHeight: isMobile ? 0 : 568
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

    Connections {
        target: dataCore
        function onEmitEvent(functionName) {
            if (functionName === "openDriverListAfterFill")
                main.showDriverList()
            else if (functionName === "openDriverPopupAfterFill")
                main.openDriverPopupAfterFill()
        }
    }

    ListModel { id: contactListModel }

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
        if ((currentPage === "Dashboard" && tabSelector.getCurrentTab() === "dashboard")
                || currentPage === "Login" || currentPage === "Client/Map")
            cm.exitApp()
        else if (dataCore.driver_id !== "")
            displayTab("dashboard")
        else
            changePageTo("Client/Map")
    }

    // ---- Navigation ------------------------------------------------------

    function changePage(newPage, pfromRight, data) {
        // A name without a page would leave the window blank.
        if (pagesList.indexOf(newPage) === -1) {
            console.log("changePage: no page named", newPage)
            return
        }
        if (pfromRight === "false" || pfromRight === undefined)
            pfromRight = false
        else if (pfromRight === "true")
            pfromRight = true
        if (data === "undefined")
            data = undefined
        fromRight = pfromRight
        pageData = data
        if (newPage === currentPage) {
            reloadCurrentPage = true
            reloadCurrentPage = false
        }
        currentPage = newPage
        if (newPage === "Login") {
            dataCore.driverList.clear()
            hideDriverList()
        }
    }

    function changePageTo(newPage) { changePage(newPage, false, "undefined") }

    function goToPreviousPage() {
        if (historyPages.length <= 1)
            return
        var previous = historyPages[historyPages.length - 2]
        historyPages = historyPages.slice(0, historyPages.length - 2)
        var data = []
        data.dontreload = true
        changePage(previous, true, data)
    }

    function addToHistory(page) {
        var list = historyPages.slice()
        var i = list.indexOf(page)
        if (i !== -1)
            list = list.slice(0, i)
        list.push(page)
        historyPages = list
    }

    function clearHistory() { historyPages = [] }

    function displayTab(tab, data) {
        if (tab === "mapdriver")
            tabSelector.showDriverMap()
        else if (tab === "messages" || tab === "notifications")
            tabSelector.showNotificationsDiscussions()
        else {
            tabSelector.state = "opened"
            tabSelector.setCurrentTab(tab, data)
        }
    }

    function getTabSelector() { return tabSelector }
    function getLeftMenuState() { return leftMenu.state }
    function getTabSelectorState() { return tabSelector.state }
    function getNewOrderPopup() { return newOrderPopup }
    function getModalPicture() { return modalPicture }

    function getProperty(prop) { return main[prop] }
    function setProperty(prop, val) { main[prop] = val }

    // ---- Entry points of notifications and server actions ----------------

    function driverReady() { return dataCore.connected === true && dataCore.driver_id !== "" }
    function customerReady() { return dataCore.connected === true && dataCore.user_id !== "" }

    function openOrders(tab, ordersTab) {
        dataCore.defaultTabOrders = ordersTab
        dataCore.emitEvent("changeTabOrder")
        displayTab(tab)
    }

    function changePageToJobsId() {
        if (!driverReady())
            return
        if (dataCore.no_dispatch === true)
            openOrders("planning", "incomingOrders")
        else
            cm.getDashboard()
    }
    function changePageToOrderId(id) {
        if (!driverReady())
            return
        dataCore.loadPrivateId = id
        openOrders("planning", "myOrders")
    }
    function changePageToPrevu() { if (driverReady()) openOrders("planning", "myOrders") }
    function changePageToFlotte() { if (driverReady()) openOrders("planning", "allOrders") }
    function changePageToKarhoo() { if (driverReady()) openOrders("planningkarhoo", "incomingOrders") }
    function changePageToIma() { if (driverReady()) openOrders("planningima", "incomingOrders") }
    function changePageToFranceTaxi() { if (driverReady()) openOrders("planningfranceTaxi", "incomingOrders") }
    function changePageToLeTaxi() { if (driverReady()) openOrders("planningLetaxi", "incomingOrders") }
    function changePageToGalacsi() { if (driverReady()) openOrders("planningGalacsi", "incomingOrders") }
    function changePageToExtern() { if (driverReady()) openOrders("planningextern", "incomingOrders") }

    function openChat(notificationsTab) {
        dataCore.defaultTabNotifications = notificationsTab
        dataCore.emitEvent("changeTabChat")
        displayTab("messages")
    }
    function changePageToChatId(id) {
        if (!driverReady())
            return
        dataCore.loadPrivateId = id
        openChat("perso")
    }
    function changePageToChat() { if (driverReady()) openChat("messages") }
    function changePageToNotification() { if (driverReady()) openChat("notifications") }
    function changePageToCalls() { if (driverReady()) displayTab("phone") }
    function changePageToMain() { if (driverReady()) displayTab("dashboard") }

    function openCustomerOrders(ordersTab) {
        dataCore.defaultTabOrders = ordersTab
        dataCore.emitEvent("changeTabOrder")
        dataCore.clientOrdersPrevuList.clear()
        cm.openThreadOne({ p: "get_prevu", user_id: dataCore.user_id, isuser: true,
                           fill: "fillclientOrdersPrevuList" })
        dataCore.clientOrdersFinishList.clear()
        cm.openThreadOne({ p: "get_termines", user_id: dataCore.user_id, isuser: true,
                           fill: "fillclientOrdersFinishList", rows: "20", page: 1 })
        changePage("Client/OrderHistory")
    }
    function changePageToHistory() { if (customerReady()) openCustomerOrders("incomingOrdersTab") }
    function changePageToHistoryFinish() { if (customerReady()) openCustomerOrders("finishedOrdersTab") }
    function changePageToStatusId(id) {
        if (!customerReady())
            return
        openCustomerOrders("incomingOrdersTab")
        cm.openThreadOne({ p: "get_prevu", order_id: id, user_id: dataCore.user_id, isuser: true,
                           fill: "fillToOpenMapClient" })
    }
    function changePageToBook() { if (customerReady()) changePage("Client/Map") }

    function openOrderHistory() {
        dataCore.finishOrdersList.clear()
        cm.openThreadOne({ p: "commandes_terminees", driver_id: dataCore.driver_id,
                           fill: "fillFinishOrdersList", rows: "20", page: 1 })
        dataCore.accountsList.clear()
        cm.openThreadTwo({ p: "get_companies", group_id: dataCore.group, fill: "fillAccounts" })
        changePage("OrderHistory")
    }
    function changePageToList() { if (driverReady()) openOrderHistory() }
    function changePageToTransferredId(id) { if (driverReady()) openOrderHistory() }

    function changePageToInvitation() {
        if (!driverReady() || dataCore.is_driver_deb !== true)
            return
        dataCore.invitationsList1.clear()
        dataCore.invitationsList2.clear()
        cm.openThreadOne({ p: "get_indep_partners", driver_id: dataCore.driver_id, group: dataCore.group,
                           fill: "fillInvitationsList", rows: "20", page: 1 })
        changePage("Invitations")
    }
    function changePageToSettingLeTaxi() {
        if (!driverReady())
            return
        dataCore.enableLeTaxi = true
        dataCore.emitEvent("updateLeTaxi")
        displayTab("dashboard")
        changePage("Settings")
        changePage("LeTaxi")
    }
    function changePageToAddOrder(id, dataCall) {
        if (!driverReady())
            return
        var row
        try {
            row = JSON.parse(cm.fromBase64(dataCall))
        } catch (e) {
            console.log("changePageToAddOrder: unreadable call", e)
            return
        }
        dataCore.callCurrent.clear()
        dataCore.callCurrent.append(row)
        cm.openThreadOne({ p: "get_calls", id: id, driver_id: dataCore.driver_id, group: dataCore.group,
                           fill: "fillCurrentCall" })
    }
    function changePageToRaccrocheId(rid) {
        if (!driverReady())
            return
        if (!selectRaccrocher.shown)
            selectRaccrocher.show(rid)
    }
    function changePageToDebId(id) {}
    function changePageToCallId(id) {}
    function changePageToConfirmId(id) {}
    function changePageToPrevuId(id) {}
    function changePageToGrades() {}

    // ---- Overlays ----------------------------------------------------------

    function showPopup(title, message, cancelButton, confirmAction) {
        popup.open({ title: title, message: message, cancelButton: cancelButton, confirmAction: confirmAction })
    }
    function showPopupDetails(title, message, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        popup.open({ title: title, message: message, cancelText: cancelText, okText: OkText,
                     cancelButton: cancelButton, confirmAction: confirmAction, cancelAction: cancelAction })
    }
    function showPopupDetailsImage(title, message, imgUrl, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        popup.open({ title: title, message: message, imageUrl: imgUrl || "qrc:/images/Logo.png",
                     cancelText: cancelText, okText: OkText, cancelButton: cancelButton,
                     confirmAction: confirmAction, cancelAction: cancelAction })
    }
    function showPopupDetailsInput(title, message, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        popup.open({ title: title, message: message, inputKind: "text", cancelText: cancelText, okText: OkText,
                     cancelButton: cancelButton, confirmAction: confirmAction, cancelAction: cancelAction })
    }
    function showPopupDetailsInputNumber(title, message, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        popup.open({ title: title, message: message, inputKind: "number", cancelText: cancelText, okText: OkText,
                     cancelButton: cancelButton, confirmAction: confirmAction, cancelAction: cancelAction })
    }
    function showPopupDetailsInputTel(title, message, cancelText, OkText, cancelButton, confirmAction, cancelAction) {
        popup.open({ title: title, message: message, inputKind: "tel", cancelText: cancelText, okText: OkText,
                     cancelButton: cancelButton, confirmAction: confirmAction, cancelAction: cancelAction })
    }
    function hidePopup() { popup.hide() }

    function showPopupName(name) { nameBanner.show(name) }
    function hidePopupName() { nameBanner.hide() }

    function showError(message) { showBottomPopup("Erreur", message, StyleDalven.red, StyleDalven.white) }
    function showSuccess(message) { showBottomPopup("Information", message, StyleDalven.green, StyleDalven.white) }
    function showErrorTitle(title, message) { showBottomPopup(title, message, StyleDalven.red, StyleDalven.white) }
    function showSuccessTitle(title, message) { showBottomPopup(title, message, StyleDalven.green, StyleDalven.white) }
    function showBottomPopup(title, message, popupColor, textColor) { bottomToast.show(title, message, popupColor, textColor) }
    function hideBottomPopup() { bottomToast.hide() }

    function showLoader() { showLoading("Chargement en cours...", "Veuillez patienter.") }
    function showLoading(title, message) { loadingToast.show(title, message) }
    function hideLoader() { loadingToast.hide() }
    function loaderShowed() { return loadingToast.shown }

    function showContactList(data) {
        var records = []
        try {
            records = typeof data === "string" ? JSON.parse(data) : data
        } catch (e) {
            console.log("showContactList: unreadable contacts", e)
        }
        contactListModel.clear()
        for (var i = 0; records && i < records.length; ++i) {
            var r = records[i] || {}
            contactListModel.append({
                lastName: String(r.lastName || ""), firstName: String(r.firstName || ""),
                email: String(r.email || ""), phone: String(r.phone || ""), address: String(r.address || "")
            })
        }
        contactPicker.show()
    }

    function setopenmapsoptions(option) {
        var o = String(option)
        mapAppChooser.button1visible = o.indexOf("apple") !== -1
        mapAppChooser.button2visible = o.indexOf("google") !== -1
        mapAppChooser.button3visible = o.indexOf("waze") !== -1
        mapAppChooser.nbButtons = (mapAppChooser.button1visible ? 1 : 0) + (mapAppChooser.button2visible ? 1 : 0)
                                  + (mapAppChooser.button3visible ? 1 : 0)
    }
    function showopenmaps(lat, lng) {
        mapAppChooser.latitude = String(lat)
        mapAppChooser.longitude = String(lng)
        mapAppChooser.showButtons()
    }

    function showPhoto(url) { photoViewer.show(url) }

    function showNotificationPopup(title, text, destination, read) {
        if (String(destination).indexOf("?") === -1)
            return
        console.log("read:", read)
        if (read === "yes")
            cm.speak(text)
        if (String(destination).indexOf("=jobs&") !== -1 && dataCore.no_dispatch === false && dataCore.driver_id !== "") {
            cm.getDashboard()
            return
        }
        notificationCard.show(title, text, destination)
    }
    function hideNotificationPopup() { notificationCard.hide() }

    function showMapPopup(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver, imageDriver) {
        routeCard.show(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver, imageDriver)
    }
    function reloadDriverPosition(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver, imageDriver) {
        routeCard.reloadDriverPosition(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver, imageDriver)
    }
    function hideMapPopup() { routeCard.hide() }

    function showDriverPopup(driver_id) {
        showLoader()
        cm.openThreadTwo({ p: "driver", group: dataCore.group, id: driver_id, fill: "fillSelectDriver" })
    }
    function hideDriverPopup() { driverCard.hide() }
    function openDriverPopupAfterFill() { driverCard.show(dataCore.selectDriver) }

    function toggleShowDriverList() {
        if (driveListPopin.shown) {
            dataCore.driverList.clear()
            driveListPopin.hide()
        } else {
            showLoader()
            cm.openThreadTwo({ p: "get_sidebar", driver_id: dataCore.driver_id, group: dataCore.group,
                               fill: "filldriverListSidebar" })
        }
    }
    function showDriverList() { driveListPopin.show() }
    function hideDriverList() { driveListPopin.hide() }

    function showLeftMenu() { leftMenu.state = "opened" }
    function closeLeftMenu() { leftMenu.state = "closed" }
    function showLeftMenuClient() { leftMenuClient.state = "opened" }
    function closeLeftMenuClient() { leftMenuClient.state = "closed" }

    function closeRaccroche() { selectRaccrocher.hide() }

    // ---- Position and push token -------------------------------------------

    function checkPositionStarted() {
        positionLoader.active = true
        if (!positionLoader.item.active)
            positionLoader.item.start()
    }
    function setTimeIntervalPosition(time) {
        positionLoader.active = true
        var source = positionLoader.item
        source.updateInterval = parseInt(time)
        source.update()
        if (!source.active)
            source.start()
    }
    function getToken() { return messagingLoader.item ? messagingLoader.item.getToken() : "" }

    // ---- Contents, bottom to top -------------------------------------------

    PageStack { id: pageStack }

    TabSelector {
        id: tabSelector
        objectName: "tabSelector"
        anchors.fill: parent
        z: 8
        visible: main.currentPage !== "SplashScreen" && main.currentPage !== "Login" && dataCore.driver_id !== ""
    }

    ModalMask {
        objectName: "menuMask"
        z: 9
        shown: leftMenu.state === "opened" || leftMenuClient.state === "opened"
        onTapped: {
            main.closeLeftMenu()
            main.closeLeftMenuClient()
        }
    }

    LeftMenu {
        id: leftMenu
        objectName: "leftMenu"
        z: 10
        visible: main.currentPage !== "SplashScreen" && main.currentPage !== "Login"
        onPageChanged: tabSelector.state = "closed"
    }

    LeftMenuClient {
        id: leftMenuClient
        objectName: "leftMenuClient"
        z: 10
        visible: main.currentPage !== "SplashScreen" && main.currentPage !== "Login"
    }

    NewOrderPopup { id: newOrderPopup; objectName: "newOrderPopup"; z: 11 }

    QuickOrderPanel { id: quickOrder; objectName: "quickOrder"; z: 11 }

    DriverSideList {
        id: driveListPopin
        objectName: "driverSideList"
        z: 11
        model: dataCore.driverList
        onDriverTapped: main.showDriverPopup(driverId)
    }

    BottomModalButtons {
        id: modalPicture
        objectName: "photoChooser"
        z: 200
        nbButtons: 2
        button1Text: "Prendre une photo"
        button2Text: "Choisir dans la bibliothèque"
        button3visible: false
        onButton1Clicked: cameraLoader.open()
        onButton2Clicked: selectPhotoFromLibrary()
        onPhotoSelected: photoConfirm.show(fileUrl, 0)
    }

    Loader {
        id: cameraLoader
        z: 200
        width: parent.width
        height: parent.height
        x: active ? 0 : parent.width
        active: false
        Behavior on x { NumberAnimation { duration: StyleDalven.smallDuration } }
        function open() { active = true }
        function deactivateCamera() { active = false }
        source: "qrc:/Elements/Overlays/UserProfileCamera"
        onLoaded: {
            item.closed.connect(deactivateCamera)
            item.captured.connect(function (fileUrl, rotation) { photoConfirm.show(fileUrl, rotation) })
        }
    }

    CallReportChooser { id: selectRaccrocher; objectName: "callReportChooser"; z: 300 }

    PhotoViewer { id: photoViewer; objectName: "photoViewer"; z: 400 }

    PhotoConfirm {
        id: photoConfirm
        objectName: "photoConfirm"
        z: 400
        onConfirmed: dataCore.uploadPicture(url)
    }

    BottomModalButtons {
        id: mapAppChooser
        objectName: "mapAppChooser"
        property string latitude: ""
        property string longitude: ""
        z: 400
        button1Text: "Plans"
        button2Text: "Google Maps"
        button3Text: "Waze"
        button3Color: StyleDalven.blue
        button3Bold: false
        onButton1Clicked: cm.goToCoords(latitude, longitude, "apple")
        onButton2Clicked: cm.goToCoords(latitude, longitude, "google")
        onButton3Clicked: cm.goToCoords(latitude, longitude, "waze")
    }

    NameBanner { id: nameBanner; z: 8000 }

    ConfirmPopup { id: popup; objectName: "popup"; z: 1200 }

    ContactPicker {
        id: contactPicker
        objectName: "contactPicker"
        z: 1200
        model: contactListModel
    }

    BottomToast { id: bottomToast; objectName: "bottomToast"; z: 1000 }

    NotificationCard { id: notificationCard; objectName: "notificationPopup"; z: 10010 }

    RouteCard { id: routeCard; objectName: "mapPopup"; z: 10010 }

    DriverCard { id: driverCard; objectName: "driverPopup"; z: 10010 }

    LoadingToast { id: loadingToast; objectName: "loadingToast"; z: 100000 }

    // ---- Services created on demand ----------------------------------------

    Loader {
        id: positionLoader
        active: false
        sourceComponent: PositionComponent {}
    }

    Loader {
        id: messagingLoader
        active: main.isMobile
        source: main.isMobile ? "qrc:/Elements/Shell/FirebaseListener" : ""
    }

    // ---- Timers ------------------------------------------------------------

    Timer {
        id: checkForUpdate
        interval: 10000
        repeat: true
        running: !main.isMobile
        onTriggered: {
            cm.openThreadOne({ p: "desktop_vcheck", fill: "showUpdatePopup" })
            interval = 300000
            restart()
        }
    }

    Timer {
        id: reloadSidebar
        interval: 15000
        repeat: true
        running: true
        onTriggered: {
            if (dataCore.connected !== true || dataCore.driver_id === "" || dataCore.group === "")
                return
            if (!driveListPopin.shown && dataCore.showDriverOnBoard !== true)
                return
            dataCore.driverList.clear()
            cm.openThreadTwo({ p: "get_sidebar", driver_id: dataCore.driver_id, group: dataCore.group,
                               fill: "fillDriverListOnly", dontshowloader: true })
        }
    }

    Timer {
        interval: 5000
        repeat: true
        running: true
        onTriggered: {
            if (dataCore.connected === true && dataCore.driver_id !== "" && dataCore.group !== "")
                cm.sendTickRadio(dataCore.group)
        }
    }
}
