import QtQuick 2.15
import "qrc:/js/Rows.js" as Rows
import "qrc:/js/Requests.js" as Requests
import "qrc:/js/Events.js" as Events
import "session.js" as Session
import "orders.js" as Orders
import "drivers.js" as Drivers
import "calls.js" as Calls
import "lists.js" as Lists

// The front end's one shared state (`mainData`). Native code finds it by its
// objectName and calls its functions by name, answers with their JSON text
// (the `fill` entry of a request names the function). The state lives in
// StoreState, the pure helpers in StoreHelpers, and the bodies in the
// companion scripts by subject: this file is the list of names, one line each.
// The store never navigates: it asks the window (navigationRequested).
StoreHelpers {
    id: dataCore
    objectName: "mainData"

    // The event bus (names in js/Events.js): pages react to the names; native
    // code raises it too.
    signal emitEvent(var functionName)
    // Asks the window to run one of its navigation functions (listed in
    // Events.navigations) with `args`.
    signal navigationRequested(string action, var args)

    function navigate(action) { navigationRequested(action, Array.prototype.slice.call(arguments, 1)); }

    Component.onCompleted: {
        if (typeof cm !== "undefined" && cm)
            mapbox_key = cm.getSetting("mapbox_key", "");
    }

    // ---- Called by native code ----------------------------------------

    function setConnected(val) { connected = (val === true || val === "true" || val === 1 || val === "1"); }
    function setDriverInfo(jsonString) { Session.setDriverInfo(jsonString); }
    function setUserInfo(jsonString) { Session.setUserInfo(jsonString); }
    function hideLoaders() {
        emitEvent(Events.HideLoaders);
        main.hideLoader();
    }
    function errorHandler() { emitEvent(Events.ErrorHandler); }
    function lockReload() { canReload = false; }
    function unlockReload(jsonString) { canReload = true; }
    function getProperty(prop) { return dataCore[prop]; }
    function setProperty(prop, val) { dataCore[prop] = val; }
    function setPropertyDriver(param, val) {
        currentDriver[param] = val;
        emitEvent(Events.PropertyDriverChange);
    }
    function reloadCurrentPage() { Session.reloadCurrentPage(); }
    function logoutWithoutRequest() { Session.logoutWithoutRequest(); }
    function initRadio() { Session.initRadio(); }
    function forceStopTalk() { Session.forceStopTalk(); }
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
    function revertChangeFromRequest(jsonString) { Session.revertChangeFromRequest(jsonString); }
    function sendSmartVitaleData(data) {
        datasmartvitale = data;
        emitEvent(Events.RefreshSmartVitale);
    }
    function errorSmartVitaleData(data) {
        datasmartvitale = data;
        emitEvent(Events.ErrorSmartVitale);
    }

    // ---- Entry points used by pages -----------------------------------

    function logout() { cm.openThreadOne(Requests.logout(dataCore)); }
    function validateLogout(jsonString) { logoutWithoutRequest(); }
    function removeBadge() { cm.openThreadOne(Requests.reset_badge(dataCore)); }
    function goToPrevious() { emitEvent(Events.GoToPrevious); }
    function noDataAvailable() { main.showError("La donnée n'est pas disponible."); }
    function noPhoneAvailable() { main.showError("Cet annonceur ne souhaite pas être contacté par téléphone."); }
    function confirmCallRequest(jsonString) { main.showSuccess("Votre requête a bien été transmise."); }
    function uploadPicture(photo) { Lists.uploadPicture(photo); }
    function updateDriver() { Drivers.updateDriver(); }
    function updateDriverExtra() { Drivers.updateDriverExtra(); }
    function refreshInvitations(jsonString) { Lists.refreshInvitations(); }
    function reloadCard(jsonString) { cm.openThreadOne(Requests.get_card(dataCore)); }
    function reloadCurrentUser(jsonString) { cm.openThreadOne(Requests.user(user_id, false)); }
    function reloadAddresses(jsonString) { Lists.reloadAddresses(); }

    // Driver status cycle
    function nextStatus() { Session.nextStatus(); }
    function nextStatusValidate() { Session.nextStatusValidate(); }
    function setStatusFromText(status) { Session.setStatusFromText(status); }
    function getIndexOfStatus(status) { return Session.indexOfStatus(status); }
    function getCurrentStatus() { return Session.currentStatus(); }

    // Look-ups that read the companion scripts (the others are in StoreHelpers)
    function getDriver(id) { return Drivers.findDriver(driverList, id); }
    function getDriverMap(id) { return Drivers.findDriver(driverListMap, id); }
    function getOrder(order_id, model) { return Orders.getOrder(order_id, model); }
    function getOrderIndex(order_id, model) { return Orders.getOrderIndex(order_id, model); }
    function findOrder(order_id) { return Orders.findOrder(order_id); }
    function getCall(id, model) { return Calls.getCall(id, model || calls); }
    function findCall(id) { return Calls.findCall(id); }
    function getDriverCountWithStatus(status) { return Drivers.countWithStatus(status); }
    function checkDuplicationBefore(drv, model, status) { return Drivers.checkDuplicationBefore(drv, model, status); }

    // ---- Answer callbacks ---------------------------------------------

    // Orders
    function fillOrderList(jsonString) { Orders.fillOrderList(jsonString); }
    function fillIncomingOrdersList(jsonString) { Orders.fillIncomingOrdersList(jsonString); }
    function fillIncomingOrdersListKarhoo(jsonString) { Orders.fillPartner("karhoo", jsonString); }
    function fillIncomingOrdersListFranceTaxi(jsonString) { Orders.fillPartner("francetaxi", jsonString); }
    function fillIncomingOrdersListGalacsi(jsonString) { Orders.fillPartner("galacsi", jsonString); }
    function fillIncomingOrdersListLeTaxi(jsonString) { Orders.fillPartner("letaxi", jsonString); }
    function fillIncomingOrdersListIma(jsonString) { Orders.fillPartner("ima", jsonString); }
    function fillIncomingOrdersListExtern(jsonString) { Orders.fillPartner("extern", jsonString); }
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
    function changeStatusOrder(jsonString) { emitEvent(Events.NextState); }
    function changeStatusOrderTile(jsonString) { emitEvent(Events.NextStateTile); }
    function forceFinishOrder(jsonString) { emitEvent(Events.ForceFinishOrder); }
    function resetStatus(jsonString) { currentPlannedCount = 0; }
    function finalizeEditOrder(jsonString) { navigate("displayTab", "dashboard"); }
    function finalizeAddOrder(jsonString) { navigate("displayTab", "dashboard"); }
    function finalizeAddOrderBegin(jsonString) { navigate("displayTab", "mapdriver"); }
    function finalizeAddOrderClient(jsonString) {
        emitEvent(Events.ResetAdding);
        navigate("changePageToHistory");
    }
    function validAcceptKarhoo(jsonString) { navigate("changePageToPrevu"); }

    // Drivers
    function filldriverListFinalize(jsonString, model) {
        return Drivers.fillSideList(model || driverList, jsonString);
    }
    function filldriverList(jsonString) {
        Drivers.fillSideList(driverList, jsonString);
        emitEvent(Events.OpenDriverListAfterFill);
    }
    function filldriverListSidebar(jsonString) { filldriverList(jsonString); }
    function fillDriverListOnly(jsonString) { Drivers.fillDriverListOnly(jsonString); }
    function filldriverListCombobox(jsonString) { Drivers.fillComboRows(driverListCombobox, jsonString); }
    function filldriverListWithoutStatusFinalize(jsonString) { filldriverListCombobox(jsonString); }
    function filldriverListMap(jsonString) { Drivers.fillMap(driverListMap, jsonString, "drivers"); }
    function filldriverListDebordement(jsonString) { Drivers.fillMap(driverListMap, jsonString, "overflow"); }
    function fillStationsMap(jsonString) { Drivers.fillMap(stationsListModel, jsonString, "stations"); }
    function fillSectorsMap(jsonString) {
        Drivers.fillNamedRows(sectorsListModel, jsonString, true);
        emitEvent(Events.LoadSectors);
    }
    function fillSelectDriver(jsonString) { Drivers.fillSelectDriver(jsonString); }
    function fillSelectAddressDriver(jsonString) { Drivers.fillSelectAddressDriver(jsonString); }
    function fillCurrentDriver(jsonString) { Drivers.fillCurrentDriver(jsonString); }
    function fillCurrentDriverExtra(jsonString) { Drivers.fillCurrentDriverExtra(jsonString); }
    function fillInterfaceOptions(jsonString) { Drivers.fillInterfaceOptions(jsonString); }
    function confirmChangeStatus(jsonString) { Session.confirmChangeStatus(jsonString); }
    function confirmStandardChange(jsonString) { Session.confirmStandardChange(jsonString); }
    function confirmStandardListeningChange(jsonString) { Session.confirmStandardListeningChange(jsonString); }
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
    function reloadPrivate(jsonString) { emitEvent(Events.ReloadPrivate); }

    // Clients, accounts, invoicing
    function fillGroups(jsonString) { Lists.fillGroups(jsonString); }
    function fillLastNameInput(jsonString) {
        Lists.fillSuggestName(jsonString);
        emitEvent(Events.FinalizeFillLastNameInput);
    }
    function fillPhoneInput(jsonString) {
        Lists.fillSuggestPhone(jsonString);
        emitEvent(Events.FinalizeFillPhoneInput);
    }
    function fillPhoneInputCall(jsonString) {
        Lists.fillSuggestPhone(jsonString);
        emitEvent(Events.FinalizeFillPhoneInputCall);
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
        navigate("changePage", "Clients");
    }
    function fillClientListAndCreate(jsonString) {
        Lists.fillClientList(jsonString);
        navigate("changePage", "Client");
    }
    function finishCreateClient(jsonString) { Lists.finishCreateClient(); }

    // Notes, invitations, addresses
    function fillNotesList(jsonString) { Lists.fillNotesList(jsonString); }
    function reloadNotes() { Lists.reloadNotes(); }
    function finishCreateNote(jsonString) {
        reloadNotes();
        navigate("goToPreviousPage");
    }
    function finishDeleteNote(jsonString) { reloadNotes(); }
    function fillInvitationsList(jsonString) { Lists.fillInvitationsList(jsonString); }
    function fillAddressCatList(jsonString) { Lists.fillAddressCatList(jsonString); }
    function fillAddressList(jsonString) { Lists.fillAddressList(jsonString); }
    function finishCreateAddress(jsonString) { Lists.finishCreateAddress(); }
    function fillCity(jsonString) { Lists.fillCity(jsonString); }
    function fillMainCat(jsonString) { Lists.fillMainCat(jsonString); }
    function fillChildsAddr(jsonString) { Lists.fillChildsAddr(jsonString); }
    function fillUserAddresses(jsonString) { Lists.fillUserAddresses(jsonString); }

    // Customer side
    function fillCurrentCard(jsonString) { Lists.fillCurrentCard(jsonString); }
    function finalizeEstimate(jsonString) { Lists.finalizeEstimate(jsonString); }
    function finalizeCreateUser(jsonString) { Lists.finalizeCreateUser(jsonString); }
    function fillCgu(jsonString) {
        cgu = Rows.payload(Rows.parseAnswer(jsonString));
        navigate("changePage", "Client/CGU");
    }

    // Partner registry
    function fillLeTaxi(jsonString) {
        dataLeTaxi = Rows.payload(Rows.parseAnswer(jsonString));
        emitEvent(Events.LoadLetaxi);
    }
    function callRegisterLicence(jsonString) {
        if (Rows.str(Rows.parseAnswer(jsonString).status) === "200")
            emitEvent(Events.CallRegisterLicence);
    }
    function callRegisterVehicle(jsonString) {
        if (Rows.str(Rows.parseAnswer(jsonString).status) === "200")
            emitEvent(Events.CallRegisterVehicle);
    }

    // Insurance look-up
    function fillAmeliCaptcha(jsonString) {
        catpchaAmeliImg = Rows.str(Rows.payload(Rows.parseAnswer(jsonString)).url);
    }
    function fillAmeliData(jsonString) { Lists.fillAmeliData(jsonString); }
    function importAmeliToComment(jsonString) { Lists.importAmeli(jsonString, false); }
    function importAmeliToComment2(jsonString) { Lists.importAmeli(jsonString, true); }

    // Update check
    function showUpdatePopup(jsonString) { Lists.showUpdatePopup(jsonString); }
}
