import QtQuick 2.15
import "qrc:/js/Format.js" as Format
import "qrc:/js/Rows.js" as Rows
import "qrc:/js/Models.js" as Models
import "session.js" as Session
import "orders.js" as Orders
import "drivers.js" as Drivers
import "calls.js" as Calls
import "lists.js" as Lists
import Style 1.0

// The front end's one shared state: the session, the rights received from the
// server, every list model the pages show, the fixed vocabularies, and the
// callbacks that turn server answers into rows. Native code finds it by its
// objectName and calls its functions by name with the answer's JSON text;
// the callbacks' bodies live in the companion scripts.
QtObject {
    id: dataCore
    objectName: "mainData"

    // The event bus: pages react to the names; native code raises it too.
    signal emitEvent(var functionName)

    // Injected for tests: the clock and the platform.
    property var now: function () { return new Date(); }
    property string platformOs: Qt.platform.os
    // Prefixed to message senders' picture paths (deployment value).
    property string pictureBaseUrl: ""

    // Session
    property bool connected: false
    property var driver_id: ""
    property var user_id: ""
    property var group: ""
    property var groupDebordement: ""
    property var appelgeneral: ""
    property var canReload: true
    property var nbrUser: "-1"
    property var forground: true
    property var cgu: ""
    property bool dashboardInitialized: false
    property bool connectivityProblem: false
    property int statustime: 0

    // Position
    property var currentLatitude: 0
    property var currentLongitude: 0
    property var positionUpdateFrequency: 10

    // Display
    property var theme: 1
    property var zoom_level: 1
    property var showRadio: false
    property bool showDriverOnBoard: false
    property bool fullscreen_driver_sidebar: false
    property bool show_standard_bottom: false
    property bool show_voice_order_button: false
    property bool first_in_station: false
    property var reloadDashboardAction: false
    property bool lastCallsPlaying: false

    // Rights received from the server
    property var can_private: false
    property var has_sector: false
    property var sector_change_allowed: false
    property var multi_sector: false
    property var fav_sector: "0"
    property var has_report: 0
    property var showGalacsi: false
    property var showLeTaxi: false
    property var enableLeTaxi: false
    property var show_number: false
    property var call_mode: false
    property var accept_karhoo: false
    property var accept_ima: false
    property var accept_france_taxi: false
    property var private_jobs: false
    property var hide_remettre_boucle: false
    property var to_be_proposed: false
    property var no_dispatch: false
    property var has_started_job: false
    property var can_start_medical: false
    property var is_driver_deb: false
    property var force_show_call: false
    property bool validate_addresses: true
    property var show_dispatch_calendar: false
    property var show_weekly_calendar: false
    property var dispatch_calendar_url: ""
    property var weekly_calendar_url: ""

    // Partner taxi registry
    property var taxi_id: ""
    property var api_url: ""
    property var api_key: ""
    property var dataLeTaxi: null

    // Keys. The map token arrives with the session; before that the one in
    // the settings (if any) is used.
    property var google_key: ""
    property var mapbox_key: ""

    // Driver status and radio
    property var current_status: ""
    property var temp_status: ""
    property bool standard_on: true
    property bool standard_super: false
    property bool standard_listening: false
    property bool radio_on: true
    property bool bluetooth: true
    property real volume: 1

    // Counters
    property var prevu_count: 0
    property var currentMessage: ""
    property var currentMessageCount: 0
    property var currentPlanned: ""
    property var currentPlannedCount: 0

    // Navigation hints
    property var defaultTabNotifications: "notifications"
    property var defaultTabOrders: "myOrders"
    property var defaultTabHistory: ""
    property var loadPrivateId: ""

    // Pending upload target
    property bool uploadPhotoForProfile: false
    property bool uploadPhotoIdentity: false
    property bool uploadPhotoRegistration: false
    property bool uploadPhotoAssociation: false
    property bool uploadPhotoDeclaration: false
    property bool uploadPhotoBonTransport: false
    property bool uploadPhotoBulletin: false

    // New-order notification
    property var isCandidate: false
    property bool orderNotificationShowed: false
    readonly property ListModel orderNotificationListModel: ListModel {}

    // Payment
    property var url3DS: ""
    property var totalFacturation: 0
    property var totalCntFacturation: 0

    // Customer editing
    property var currentUserToOpenAndEdit: ""
    property var currentUserToCreate: ""
    property var datasmartvitale: ""
    property var catpchaAmeliImg: ""
    property var ameliBenefFormated: ""
    property var ameliBenefData: ""
    property var ameliPatientData: ""

    // Records
    readonly property DriverRecord selectDriver: DriverRecord {}
    readonly property CurrentDriverRecord currentDriver: CurrentDriverRecord {}
    readonly property QtObject currentDriverCar: QtObject {
        property var car_id: 1
        property var car_picture_url: "qrc:/images/Logo.png"
        property var car_capacity: 1
        property var car_name: ""
        property var car_type: ""
        property var car_reg: ""
        property var car_pmr: false
        property var car_low: false
        property var car_high: false
        property var car_pets: false
        property var car_flatrate: false
        property var car_minor_child: false
    }
    readonly property QtObject estimateCourse: QtObject {
        property var price: ""
        property var distance: ""
        property var time: ""
    }
    readonly property QtObject statsList: QtObject {
        property var recu_totay: ""
        property var recu_yesterday: ""
        property var traite_totay: ""
        property var traite_yesterday: ""
        property var perdu_totay: ""
        property var perdu_yesterday: ""
        property var saisie_totay: ""
        property var saisie_yesterday: ""
    }
    readonly property QtObject currentUser: QtObject {
        property var user_id: 1
        property var user_login: ""
        property var user_firstname: "Prénom"
        property var user_lastname: "Nom"
        property var user_password: ""
        property var user_prefix: "M."
        property var user_status: "standard"
        property var user_latitude: 0
        property var user_longitude: 0
        property var user_phone: "0600000000"
        property var user_email: "client@example.com"
        property var user_group: ""
        property var user_online_cb: false
    }
    readonly property QtObject currentUserCard: QtObject {
        property var card_number: ""
        property var card_expiration_month: new Date().getMonth() + 1
        property var card_expiration_year: new Date().getFullYear()
    }

    // Fixed vocabularies
    readonly property Vocabularies vocabularies: Vocabularies {}
    readonly property ListModel statusListModel: vocabularies.statusListModel
    readonly property ListModel paymentModes: vocabularies.paymentModes
    readonly property ListModel cancelReasonList: vocabularies.cancelReasonList
    readonly property ListModel cancelReasonLeTaxiList: vocabularies.cancelReasonLeTaxiList
    readonly property ListModel hospitalisationTypeList: vocabularies.hospitalisationTypeList
    readonly property ListModel modelTheme: vocabularies.modelTheme
    readonly property ListModel carModel: vocabularies.carModel
    readonly property ListModel precisionModel: vocabularies.precisionModel
    readonly property ListModel callGroups: vocabularies.callGroups
    readonly property ListModel inviteType: vocabularies.inviteType
    readonly property ListModel monthModel: vocabularies.monthModel

    // Order rows
    readonly property ListModel ordersList: ListModel {}
    readonly property ListModel incomingOrdersList: ListModel {}
    readonly property ListModel incomingOrdersListKarhoo: ListModel {}
    readonly property ListModel incomingOrdersListFranceTaxi: ListModel {}
    readonly property ListModel incomingOrdersListGalacsi: ListModel {}
    readonly property ListModel incomingOrdersListLeTaxi: ListModel {}
    readonly property ListModel incomingOrdersListExtern: ListModel {}
    readonly property ListModel incomingOrdersListIma: ListModel {}
    readonly property ListModel finishOrdersList: ListModel {}
    readonly property ListModel allOrdersList: ListModel {}
    readonly property ListModel currentOrder: ListModel {}
    readonly property ListModel clientOrdersPrevuList: ListModel {}
    readonly property ListModel clientOrdersFinishList: ListModel {}
    readonly property ListModel orderHistory: ListModel {}
    readonly property ListModel facturationOrdersList: ListModel {}

    // Driver rows
    readonly property ListModel driverList: ListModel {}
    readonly property ListModel driverListSideBar: ListModel {}
    readonly property ListModel driverListMap: ListModel {}
    readonly property ListModel driverListCombobox: ListModel {}
    readonly property ListModel driverStatusDynText: ListModel {}

    // Call rows
    readonly property ListModel calls: ListModel {}
    readonly property ListModel callsToHandle: ListModel {}
    readonly property ListModel callsRappels: ListModel {}
    readonly property ListModel callCurrent: ListModel {}
    readonly property ListModel lastCalls: ListModel {}

    // Messages and notifications
    readonly property ListModel messagesList: ListModel {}
    readonly property ListModel privateDiscussionsList: ListModel {}
    readonly property ListModel notificationsList: ListModel {}

    // Clients, accounts, addresses, places
    readonly property ListModel suggestName: ListModel {}
    readonly property ListModel suggestPhone: ListModel {}
    readonly property ListModel accountsList: ListModel {}
    readonly property ListModel clientsList: ListModel {}
    readonly property ListModel currentUserAddresses: ListModel {}
    readonly property ListModel addressesList: ListModel {}
    readonly property ListModel groupList: ListModel {}
    readonly property ListModel cityModel: ListModel {}
    readonly property ListModel mainCatAddrListModel: ListModel {}
    readonly property ListModel childsAddrListModel: ListModel {}
    readonly property ListModel catAddress: ListModel {}
    readonly property ListModel sectors: ListModel {}
    readonly property ListModel stationsListModel: ListModel {}
    readonly property ListModel sectorsListModel: ListModel {}

    // Further lists
    readonly property ListModel notesList: ListModel {}
    readonly property ListModel invitationsList1: ListModel {}
    readonly property ListModel invitationsList2: ListModel {}
    readonly property ListModel paymentAvailable: ListModel {}
    readonly property ListModel searchPlaceSuggestions: ListModel {}
    readonly property ListModel ameliData: ListModel {}

    Component.onCompleted: {
        if (typeof cm !== "undefined" && cm)
            mapbox_key = cm.getSetting("mapbox_key", "");
    }

    // ---- Called by native code ----------------------------------------

    function setConnected(val) { connected = (val === true || val === "true" || val === 1 || val === "1"); }
    function setDriverInfo(jsonString) { Session.setDriverInfo(jsonString); }
    function setUserInfo(jsonString) { Session.setUserInfo(jsonString); }
    function hideLoaders() {
        emitEvent("hideLoaders");
        main.hideLoader();
    }
    function errorHandler() { emitEvent("errorHandler"); }
    function lockReload() { canReload = false; }
    function unlockReload(jsonString) { canReload = true; }
    function getProperty(prop) { return dataCore[prop]; }
    function setProperty(prop, val) { dataCore[prop] = val; }
    function setPropertyDriver(param, val) {
        currentDriver[param] = val;
        emitEvent("propertyDriverChange");
    }

    function reloadCurrentPage() {
        var tabSelector = main.getTabSelector();
        var tab = tabSelector ? tabSelector.getCurrentTab() : "";
        console.log("currentTab:", tab);
        if (tab === "planning") {
            emitEvent("changeTabOrder");
        } else if (tab === "messages") {
            emitEvent("changeTabChat");
        } else if (tab === "phone") {
            calls.clear();
            main.showLoader();
            cm.openThreadOne({ p: "get_calls", driver_id: driver_id, group: group, fill: "fillCalls",
                               rows: "20", page: "1" });
        }
        cm.openThreadTwo({ p: is_driver_deb ? "indep_invited_drivers" : "drivers", driver_id: driver_id,
                           group: group, fill: "filldriverListCombobox" });
    }

    function logoutWithoutRequest() {
        cm.logout();
        user_id = "";
        driver_id = "";
        group = "";
        groupDebordement = "";
        dashboardInitialized = false;
        setConnected(false);
        main.changePage("Login");
    }

    function initRadio() {
        if (cm.speakerIsEnabled())
            return;
        console.log("INIT RADIO");
        cm.startRadio();
        cm.initRadio();
    }

    function forceStopTalk() {
        if (cm.iTalk()) {
            cm.talk(false);
            cm.checkAudioSession();
        }
    }

    function connectivityFailure(det) {
        unlockReload();
        main.showError("Impossible de communiquer avec le serveur: " + det);
    }
    function connectivityOk() {}
    function internalServerError() {
        unlockReload();
        main.showError("Erreur interne. Merci de contacter un administrateur.");
    }
    function errorFromServer(msg) { main.showError(msg); }
    function successFromServer(msg) { main.showSuccess(msg); }

    // The failed request's form can hold passwords: only its name is logged.
    function revertChangeFromRequest(jsonString) {
        var request = Rows.parseAnswer(jsonString);
        console.log("request not delivered:", request.p);
        if (request.p === "set_status_driver")
            temp_status = "";
    }

    function sendSmartVitaleData(data) {
        datasmartvitale = data;
        emitEvent("refreshSmartVitale");
    }
    function errorSmartVitaleData(data) {
        datasmartvitale = data;
        emitEvent("errorSmartVitale");
    }

    // ---- Entry points used by pages -----------------------------------

    function logout() {
        cm.openThreadOne({ p: "logout", driver_id: driver_id, fill: "validateLogout" });
    }
    function validateLogout(jsonString) { logoutWithoutRequest(); }
    function removeBadge() { cm.openThreadOne({ p: "reset_badge", driver_id: driver_id }); }
    function goToPrevious() { emitEvent("goToPrevious"); }
    function noDataAvailable() { main.showError("La donnée n'est pas disponible."); }
    function noPhoneAvailable() { main.showError("Cet annonceur ne souhaite pas être contacté par téléphone."); }
    function confirmCallRequest(jsonString) { main.showSuccess("Votre requête a bien été transmise."); }
    function uploadPicture(photo) { Lists.uploadPicture(photo); }
    function updateDriver() { Drivers.updateDriver(); }
    function updateDriverExtra() { Drivers.updateDriverExtra(); }
    function refreshInvitations(jsonString) {
        invitationsList1.clear();
        invitationsList2.clear();
        cm.openThreadOne({ p: "get_indep_partners", driver_id: driver_id, group: group, rows: "20", page: "1",
                           fill: "fillInvitationsList" });
    }
    function reloadCard(jsonString) {
        cm.openThreadOne({ p: "get_card", user_id: user_id, isuser: true, fill: "fillCurrentCard" });
    }
    function reloadCurrentUser(jsonString) {
        cm.openThreadOne({ p: "user", id: user_id, no_verif: "true", isuser: true, fill: "setUserInfo" });
    }
    function reloadAddresses(jsonString) {
        currentUserAddresses.clear();
        cm.openThreadOne({ p: "get_addresses", user_id: user_id, isuser: true, fill: "fillUserAddresses" });
    }

    // Driver status cycle
    function nextStatus() { Session.nextStatus(); }
    function nextStatusValidate() { Session.nextStatusValidate(); }
    function setStatusFromText(status) { Session.setStatusFromText(status); }
    function getIndexOfStatus(status) { return Session.indexOfStatus(status); }
    function getCurrentStatus() {
        var index = Session.indexOfStatus(current_status);
        return index >= 0 ? statusListModel.get(index) : null;
    }

    // Look-ups
    function getDriver(id) { return Drivers.findDriver(driverList, id); }
    function getDriverMap(id) { return Drivers.findDriver(driverListMap, id); }
    function getOrder(order_id, model) { return Orders.getOrder(order_id, model); }
    function getOrderIndex(order_id, model) { return Orders.getOrderIndex(order_id, model); }
    function findOrder(order_id) { return Orders.findOrder(order_id); }
    function getUserFrom(id, model) { return Models.findRow(model, "id", id); }
    function getCall(id, model) { return Calls.getCall(id, model || calls); }
    function findCall(id) { return Calls.findCall(id); }
    function getClient(id) { return Models.findRow(clientsList, "client_id", id); }
    function setClient(id, values) { return Lists.setRow(clientsList, "client_id", id, values); }
    function getNote(id) { return Models.findRow(notesList, "note_id", id); }
    function setNote(id, values) { return Lists.setRow(notesList, "note_id", id, values); }
    function getAddress(id) { return Models.findRow(addressesList, "address_id", id); }
    function setAddress(id, values) { return Lists.setRow(addressesList, "address_id", id, values); }
    function getAccountFromList(id) { return Models.findRow(accountsList, "account_id", id); }
    function getPayment(id) {
        var row = Models.findRow(paymentModes, "payment_id", id);
        return row ? row.payment_label : "";
    }
    function getInviteType(value) {
        var row = Models.findRow(inviteType, "value", value);
        return row ? row.name : "";
    }
    function getLastCall() { return lastCalls.count > 0 ? lastCalls.get(0) : null; }
    function getCurrentDriver() { return currentDriver; }
    function getNewOrder() {
        return orderNotificationListModel.count > 0 ? orderNotificationListModel.get(0) : null;
    }
    function getDriverCountWithStatus(status) { return Drivers.countWithStatus(status); }
    function checkDuplicationBefore(drv, model, status) { return Drivers.checkDuplicationBefore(drv, model, status); }

    // ---- Answer callbacks ---------------------------------------------

    // Orders
    function fillOrderList(jsonString) { Orders.fillOrderList(jsonString); }
    function fillIncomingOrdersList(jsonString) { Orders.fillIncomingOrdersList(jsonString); }
    function fillIncomingOrdersListKarhoo(jsonString) {
        Orders.fillPartnerList(incomingOrdersListKarhoo, jsonString, "KH", "karhoo");
    }
    function fillIncomingOrdersListFranceTaxi(jsonString) {
        Orders.fillPartnerList(incomingOrdersListFranceTaxi, jsonString, "FT", "francetaxi");
    }
    function fillIncomingOrdersListGalacsi(jsonString) {
        Orders.fillPartnerList(incomingOrdersListGalacsi, jsonString, "GS", "galacsi");
    }
    function fillIncomingOrdersListLeTaxi(jsonString) {
        Orders.fillPartnerList(incomingOrdersListLeTaxi, jsonString, "LT", "letaxi");
    }
    function fillIncomingOrdersListIma(jsonString) {
        Orders.fillPartnerList(incomingOrdersListIma, jsonString, "IMA", "ima", true);
    }
    function fillIncomingOrdersListExtern(jsonString) {
        Orders.fillPartnerList(incomingOrdersListExtern, jsonString, "EXT", "extern");
    }
    function fillFinishOrdersList(jsonString) { Orders.appendOrders(finishOrdersList, jsonString, {}); }
    function fillAllOrdersList(jsonString) { Orders.appendOrders(allOrdersList, jsonString, {}); }
    function finilizeLoadOrder(jsonString) { Orders.finilizeLoadOrder(jsonString); }
    function fillHistoryOrder(jsonString) { Orders.fillHistoryOrder(jsonString); }
    function fillclientOrdersPrevuList(jsonString) {
        Orders.fillCustomerOrders(clientOrdersPrevuList, jsonString, "incoming");
    }
    function fillclientOrdersFinishList(jsonString) {
        Orders.fillCustomerOrders(clientOrdersFinishList, jsonString, "finished");
    }
    function fillToOpenMapClient(jsonString) { Orders.openMapClient(jsonString, false); }
    function fillToOpenMapClientReload(jsonString) { Orders.openMapClient(jsonString, true); }
    function fillOrderNotification(jsonString) { Orders.fillOrderNotification(jsonString, false); }
    function fillOrderNotificationCandidate(jsonString) { Orders.fillOrderNotification(jsonString, true); }
    function unlockNotificationOrder(jsonString) { orderNotificationShowed = false; }
    function changeStatusOrder(jsonString) { emitEvent("nextState"); }
    function changeStatusOrderTile(jsonString) { emitEvent("nextStateTile"); }
    function forceFinishOrder(jsonString) { emitEvent("forceFinishOrder"); }
    function resetStatus(jsonString) { currentPlannedCount = 0; }
    function finalizeEditOrder(jsonString) { main.displayTab("dashboard"); }
    function finalizeAddOrder(jsonString) { main.displayTab("dashboard"); }
    function finalizeAddOrderBegin(jsonString) { main.displayTab("mapdriver"); }
    function finalizeAddOrderClient(jsonString) {
        emitEvent("resetAdding");
        main.changePageToHistory();
    }
    function validAcceptKarhoo(jsonString) { main.changePageToPrevu(); }

    // Drivers
    function filldriverListFinalize(jsonString, model) { return Drivers.fillSideList(model || driverList, jsonString); }
    function filldriverList(jsonString) {
        Drivers.fillSideList(driverList, jsonString);
        emitEvent("openDriverListAfterFill");
    }
    function filldriverListSidebar(jsonString) { filldriverList(jsonString); }
    // The periodic refresh: the docked list and the side list, opening nothing.
    function fillDriverListOnly(jsonString) {
        var data = Drivers.fillSideList(driverListSideBar, jsonString);
        Drivers.fillSideList(driverList, jsonString);
        Drivers.fillStatusTexts(data);
    }
    function filldriverListCombobox(jsonString) { Drivers.fillComboRows(driverListCombobox, jsonString); }
    function filldriverListWithoutStatusFinalize(jsonString) { filldriverListCombobox(jsonString); }
    function filldriverListMap(jsonString) {
        Drivers.fillMapRows(driverListMap, jsonString, true);
        emitEvent("fitMap");
    }
    function filldriverListDebordement(jsonString) {
        Drivers.fillMapRows(driverListMap, jsonString, false);
        emitEvent("fitMap");
    }
    function fillStationsMap(jsonString) {
        Drivers.fillNamedRows(stationsListModel, jsonString, false);
        emitEvent("fitMap");
    }
    function fillSectorsMap(jsonString) {
        Drivers.fillNamedRows(sectorsListModel, jsonString, true);
        emitEvent("loadSectors");
    }
    function fillSelectDriver(jsonString) { Drivers.fillSelectDriver(jsonString); }
    function fillSelectAddressDriver(jsonString) { Drivers.fillSelectAddressDriver(jsonString); }
    function fillCurrentDriver(jsonString) { Drivers.fillCurrentDriver(jsonString); }
    function fillCurrentDriverExtra(jsonString) { Drivers.fillCurrentDriverExtra(jsonString); }
    function fillInterfaceOptions(jsonString) { Drivers.fillInterfaceOptions(jsonString); }
    function confirmChangeStatus(jsonString) {
        unlockReload();
        var request = Rows.parseAnswer(jsonString).request;
        if (request && request.statusid !== undefined)
            current_status = Rows.str(request.statusid);
        temp_status = "";
    }
    function confirmStandardChange(jsonString) {
        unlockReload();
        var request = Rows.parseAnswer(jsonString).request;
        if (request && request.status !== undefined)
            standard_on = Rows.isOne(request.status);
    }
    function confirmStandardListeningChange(jsonString) {
        unlockReload();
        var request = Rows.parseAnswer(jsonString).request;
        if (request && request.ecoute !== undefined)
            standard_listening = Rows.isOne(request.ecoute);
    }
    function confirmSuperStandardChange(jsonString) {
        unlockReload();
        standard_super = !standard_super;
    }
    function finalizeUpdateDriver(jsonString) {}

    // Calls, messages, notifications
    function fillCalls(jsonString) { Calls.fillCallRows(calls, jsonString); }
    function fillCallsToHandle(jsonString) { Calls.fillCallRows(callsToHandle, jsonString); }
    function fillCallsRappels(jsonString) { Calls.fillCallRows(callsRappels, jsonString); }
    function fillCurrentCall(jsonString) { Calls.fillCurrentCall(jsonString); }
    function fillMessages(jsonString) { Calls.fillMessages(jsonString); }
    function fillNewMessages(jsonString) { Calls.fillNewMessages(jsonString); }
    function fillDiscussionsList(jsonString) { Calls.fillDiscussionsList(jsonString); }
    function fillNotifications(jsonString) { Calls.fillNotifications(jsonString); }
    function fillStats(jsonString) { Calls.fillStats(jsonString); }
    function reloadPrivate(jsonString) { emitEvent("reloadPrivate"); }

    // Clients, accounts, invoicing
    function fillGroups(jsonString) { Lists.fillGroups(jsonString); }
    function fillLastNameInput(jsonString) {
        Lists.fillSuggestName(jsonString);
        emitEvent("finalizeFillLastNameInput");
    }
    function fillPhoneInput(jsonString) {
        Lists.fillSuggestPhone(jsonString);
        emitEvent("finalizeFillPhoneInput");
    }
    function fillPhoneInputCall(jsonString) {
        Lists.fillSuggestPhone(jsonString);
        emitEvent("finalizeFillPhoneInputCall");
    }
    function fillAccounts(jsonString) { Lists.fillAccounts(jsonString); }
    function fillFacturationCnt(jsonString) { Lists.fillFacturationCnt(jsonString); }
    function fillFacturationOrdersList(jsonString) { Lists.fillFacturationOrders(jsonString); }
    function fillCBFacturationOrdersList(jsonString) { Lists.fillFacturationOrders(jsonString); }
    function fillPrice(jsonString) { Lists.fillPrice(jsonString); }
    function fillVitale(jsonString) { Lists.fillVitale(jsonString); }
    function finalizeSaveVitale(jsonString) {}
    function fillClientList(jsonString) { Lists.fillClientList(jsonString); }
    function fillClientListAndShow(jsonString) {
        Lists.fillClientList(jsonString);
        main.changePage("Clients");
    }
    function fillClientListAndCreate(jsonString) {
        Lists.fillClientList(jsonString);
        main.changePage("Client");
    }
    function finishCreateClient(jsonString) {
        clientsList.clear();
        cm.openThreadOne({ p: "user_list", driver_id: driver_id, group: group, rows: "20", page: "1",
                           fill: "fillClientList" });
        main.goToPreviousPage();
    }

    // Notes, invitations, addresses
    function fillNotesList(jsonString) { Lists.fillNotesList(jsonString); }
    function reloadNotes() {
        notesList.clear();
        cm.openThreadOne({ p: "get_notes", driver_id: driver_id, group: group, rows: "20", page: "1",
                           fill: "fillNotesList" });
    }
    function finishCreateNote(jsonString) {
        reloadNotes();
        main.goToPreviousPage();
    }
    function finishDeleteNote(jsonString) { reloadNotes(); }
    function fillInvitationsList(jsonString) { Lists.fillInvitationsList(jsonString); }
    function fillAddressCatList(jsonString) { Lists.fillAddressCatList(jsonString); }
    function fillAddressList(jsonString) {
        Models.refill(addressesList, Rows.dataRows(jsonString).map(Lists.addressRow));
    }
    function finishCreateAddress(jsonString) {
        addressesList.clear();
        cm.openThreadOne({ p: "get_driver_addresses_all", driver_id: driver_id, group: group,
                           fill: "fillAddressList" });
        main.goToPreviousPage();
    }
    function fillCity(jsonString) { Lists.fillCity(jsonString); }
    function fillMainCat(jsonString) { Lists.fillMainCat(jsonString); }
    function fillChildsAddr(jsonString) { Lists.fillChildsAddr(jsonString); }
    function fillUserAddresses(jsonString) {
        Models.refill(currentUserAddresses, Rows.dataRows(jsonString).map(Lists.addressRow));
    }

    // Customer side
    function fillCurrentCard(jsonString) { Lists.fillCurrentCard(jsonString); }
    function finalizeEstimate(jsonString) { Lists.finalizeEstimate(jsonString); }
    function finalizeCreateUser(jsonString) { Lists.finalizeCreateUser(jsonString); }
    function fillCgu(jsonString) {
        cgu = Rows.payload(Rows.parseAnswer(jsonString));
        main.changePage("Client/CGU");
    }

    // Partner registry
    function fillLeTaxi(jsonString) {
        dataLeTaxi = Rows.payload(Rows.parseAnswer(jsonString));
        emitEvent("loadLetaxi");
    }
    function callRegisterLicence(jsonString) {
        if (Rows.str(Rows.parseAnswer(jsonString).status) === "200")
            emitEvent("callRegisterLicence");
    }
    function callRegisterVehicle(jsonString) {
        if (Rows.str(Rows.parseAnswer(jsonString).status) === "200")
            emitEvent("callRegisterVehicle");
    }

    // Insurance look-up
    function fillAmeliCaptcha(jsonString) {
        catpchaAmeliImg = Rows.str(Rows.payload(Rows.parseAnswer(jsonString)).url);
    }
    function fillAmeliData(jsonString) { Lists.fillAmeliData(jsonString); }
    function importAmeliToComment(jsonString) {
        var d = Rows.payload(Rows.parseAnswer(jsonString));
        ameliBenefFormated = Rows.str(d.obsFormat);
        ameliBenefData = d.jsonDataBenef !== undefined ? d.jsonDataBenef : "";
    }
    function importAmeliToComment2(jsonString) {
        var d = Rows.payload(Rows.parseAnswer(jsonString));
        ameliBenefFormated = Rows.str(d.obsFormat);
        ameliPatientData = d.jsonDataPatient !== undefined ? d.jsonDataPatient : "";
    }

    // Update check
    function showUpdatePopup(jsonString) { Lists.showUpdatePopup(jsonString); }

    // ---- Wording, colours and formatting --------------------------------

    function getTypeIncomming(type) { return Rows.typeCode(type); }
    function getOrderStatusLabel(status) { return Rows.orderStatusLabel(status); }
    function getOrderStatusColor(status) {
        switch (status) {
        case "running": return StyleDalven.blue;
        case "incoming": return StyleDalven.yellow;
        case "finished": return StyleDalven.green;
        case "canceled": return StyleDalven.red;
        }
        return StyleDalven.light_gray;
    }

    function getStatusText(status) {
        for (var i = 0; i < driverStatusDynText.count; ++i) {
            var row = driverStatusDynText.get(i);
            if (row.type === status)
                return row.label;
        }
        switch (status) {
        case "standard": return "Standard";
        case "free": return "Libre";
        case "in_course": return "En course";
        }
        return status;
    }
    function getStatusColor(status) {
        switch (status) {
        case "standard":
        case "assistance":
        case "medical":
            return StyleDalven.side_bar_standard;
        case "free": return StyleDalven.green;
        case "in_course": return StyleDalven.red;
        case "absent": return StyleDalven.dark_gray;
        case "offline": return StyleDalven.light_gray;
        }
        return StyleDalven.blue;
    }
    function getStatusColorText(status) {
        return status === "standard" || status === "assistance" || status === "medical"
                ? "black" : StyleDalven.white;
    }
    function getStatusIcon(status) {
        switch (status) {
        case "in_station": return "qrc:/images/car-green.png";
        case "free": return "qrc:/images/car-yellow.png";
        case "in_course": return "qrc:/images/car-red.png";
        case "offline":
        case "absent":
            return "qrc:/images/car-white.png";
        }
        return "qrc:/images/car-yellow.png";
    }
    function getStatusMapText(status) {
        switch (Rows.str(status)) {
        case "0": return "Libre";
        case "1": return "En course";
        case "3": return "Absent";
        }
        return "En station";
    }
    function getStatusColorMap(status) {
        switch (Rows.str(status)) {
        case "0": return StyleDalven.green;
        case "1": return StyleDalven.red;
        case "3": return StyleDalven.dark_gray;
        }
        return StyleDalven.blue;
    }

    function applyTheme(themeValue, zoom, colours) {
        StyleDalven.setThemeAndZoom(themeValue, zoom);
        var current = ["white", "background_gray", "dark_gray", "light_gray", "blue", "red", "orange", "green",
                       "yellow", "purple", "gray", "grayhl", "side_bar_background", "side_bar_driverName",
                       "side_bar_standard", "darkButton_text", "darkButton_background"];
        // A colour the answer lacks keeps its present value.
        var args = current.map(function (name, i) {
            var c = colours[i];
            return c !== undefined && c !== null && c !== "" ? c : StyleDalven[name];
        });
        StyleDalven.setThemeColor.apply(StyleDalven, args);
    }
    function getStylefontScale() { return StyleDalven.fontScale; }
    function getStyleColorTheme(selectColor) {
        var alternate = StyleDalven[selectColor + "_alt"];
        return theme === 2 && alternate !== undefined ? alternate : StyleDalven[selectColor];
    }

    function formatDuration(seconds) { return Format.formatDuration(seconds); }
    function formatDate(date_tm) { return Format.formatDate(date_tm); }
    function formatDateDay(date_tm) { return Format.formatDateDay(date_tm); }
    function formatDateAPI(date_tm) { return Format.formatDateAPI(date_tm); }
    function formatDateAPI2(date_tm) { return Format.formatDateAPI2(date_tm); }
    function formatDateDB(date_tm) { return Format.formatDateDB(date_tm); }
    function formatTimeFromTimestamp(timestamp) { return Format.formatTimeFromTimestamp(timestamp); }
    function formatTime(date_tm) { return Format.formatTime(date_tm); }
    function formatAudio(seconds) { return Format.formatAudio(seconds); }
    function formatMoney(amount, decimalCount, decimal, thousands) {
        return Format.formatMoney(amount, decimalCount, decimal, thousands);
    }
    function formatPrice(price) { return Format.formatPrice(price); }
    function capitalize(s) { return Format.capitalize(s); }
    function calculateDistance(lat1, lon1, lat2, lon2, unit) {
        return Format.calculateDistance(lat1, lon1, lat2, lon2, unit);
    }
    function getPaymentIcon(payment) { return Format.getPaymentIcon(payment); }
    function getPaymentIconFromId(paymentId) { return Format.getPaymentIconFromId(paymentId); }
}
