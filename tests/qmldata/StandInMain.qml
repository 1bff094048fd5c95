import QtQuick 2.15

// Stands in for the main window: records every function the store calls on
// it, in order, as {name, args}.
Item {
    id: window
    property var calls: []
    property string currentTab: ""
    property var popupCalls: []

    function record(name, args) {
        var list = calls.slice();
        list.push({ name: name, args: Array.prototype.slice.call(args) });
        calls = list;
    }
    function callsNamed(name) {
        return calls.filter(function (c) { return c.name === name; }).map(function (c) { return c.args; });
    }
    function names() { return calls.map(function (c) { return c.name; }); }
    function reset() {
        calls = [];
        popupCalls = [];
        currentTab = "";
    }

    readonly property QtObject newOrderPopup: QtObject {
        function show(seconds) { window.popupCalls = window.popupCalls.concat([["show", seconds]]); }
        function hide() { window.popupCalls = window.popupCalls.concat([["hide"]]); }
    }
    readonly property QtObject tabSelector: QtObject {
        function getCurrentTab() { return window.currentTab; }
    }

    function showError(message) { record("showError", arguments); }
    function showSuccess(message) { record("showSuccess", arguments); }
    function showLoader() { record("showLoader", arguments); }
    function hideLoader() { record("hideLoader", arguments); }
    function showPopup(title, message, cancelButton, confirmAction) { record("showPopup", arguments); }
    function changePage(newPage, fromRight, data) { record("changePage", arguments); }
    function goToPreviousPage() { record("goToPreviousPage", arguments); }
    function displayTab(tab, data) { record("displayTab", arguments); }
    function changePageToRaccrocheId(rid) { record("changePageToRaccrocheId", arguments); }
    function closeRaccroche() { record("closeRaccroche", arguments); }
    function changePageToHistory() { record("changePageToHistory", arguments); }
    function changePageToPrevu() { record("changePageToPrevu", arguments); }
    function showMapPopup(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver, imageDriver) {
        record("showMapPopup", arguments);
    }
    function reloadDriverPosition(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver,
                                  imageDriver) {
        record("reloadDriverPosition", arguments);
    }
    // What the window does with the store's navigationRequested: run the
    // function named (here, record it).
    function navigate(action, args) { record(action, args); }
    function getNewOrderPopup() { return newOrderPopup; }
    function getTabSelector() { return tabSelector; }
}
