import QtQuick 2.15
import Style 1.0
import "qrc:/js/Format.js" as Format
import "qrc:/js/Rows.js" as Rows
import "qrc:/js/Models.js" as Models

// The store's pure helpers: wording and colours of statuses, the theme, the
// formatting helpers (views import js/Format.js themselves; these stay for
// callers that hold only the store) and look-ups in the store's models.
StoreState {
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

    // ---- Look-ups ---------------------------------------------------------

    function getUserFrom(id, model) { return Models.findRow(model, "id", id); }
    function getClient(id) { return Models.findRow(clientsList, "client_id", id); }
    function setClient(id, values) { return Models.setRow(clientsList, "client_id", id, values); }
    function getNote(id) { return Models.findRow(notesList, "note_id", id); }
    function setNote(id, values) { return Models.setRow(notesList, "note_id", id, values); }
    function getAddress(id) { return Models.findRow(addressesList, "address_id", id); }
    function setAddress(id, values) { return Models.setRow(addressesList, "address_id", id, values); }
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
}
