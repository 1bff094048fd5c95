import QtQuick 2.15
import QtTest 1.2

// The formatting and wording helpers, as tables.
StoreTestCase {
    name: "Helpers"

    function test_formatDuration_data() {
        return [
            { tag: "zero", seconds: 0, expected: "0s" },
            { tag: "under a minute", seconds: 59, expected: "59s" },
            { tag: "one minute", seconds: 60, expected: "1min, 0s" },
            { tag: "minutes and seconds", seconds: 125, expected: "2min, 5s" },
            { tag: "last second of the hour", seconds: 3599, expected: "59min, 59s" },
            { tag: "one hour", seconds: 3600, expected: "1h, 0min" },
            { tag: "hours drop the seconds", seconds: 3725, expected: "1h, 2min" },
            { tag: "route time with a fraction", seconds: 89.6, expected: "1min, 30s" },
            { tag: "text", seconds: "75", expected: "1min, 15s" },
            { tag: "not a number", seconds: undefined, expected: "0s" }
        ];
    }
    function test_formatDuration(row) {
        compare(store.formatDuration(row.seconds), row.expected);
    }

    function test_dates_data() {
        var d = new Date(2026, 2, 5, 7, 4, 9); // 5 March 2026, 07:04:09 local
        return [
            { tag: "formatDate", fn: "formatDate", value: d, expected: "5 Mars 2026 07:04" },
            { tag: "formatDateDay", fn: "formatDateDay", value: new Date(2026, 11, 31, 23, 59), expected: "31 Decembre 2026 23:59" },
            { tag: "formatDateAPI", fn: "formatDateAPI", value: d, expected: "05/03/2026" },
            { tag: "formatDateDB", fn: "formatDateDB", value: d, expected: "05/03/2026" },
            { tag: "formatDateAPI2", fn: "formatDateAPI2", value: d, expected: "05-03-2026" },
            { tag: "formatTime", fn: "formatTime", value: d, expected: "07:04" },
            { tag: "formatTimeFromTimestamp", fn: "formatTimeFromTimestamp", value: 1700000000, expected: "22:13" },
            { tag: "formatAudio", fn: "formatAudio", value: 125, expected: "02:05" },
            { tag: "formatAudio zero", fn: "formatAudio", value: 0, expected: "00:00" },
            { tag: "server date and time", fn: "formatDate", value: "2026-03-05 07:04:09", expected: "5 Mars 2026 07:04" },
            { tag: "french date text", fn: "formatDateAPI2", value: "05/03/2026", expected: "05-03-2026" },
            { tag: "unix seconds", fn: "formatDateAPI", value: 1700000000, expected: "14/11/2023" },
            { tag: "empty timestamp", fn: "formatTimeFromTimestamp", value: "", expected: "" },
            { tag: "invalid date", fn: "formatDate", value: "not a date", expected: "" }
        ];
    }
    function test_dates(row) {
        compare(store[row.fn](row.value), row.expected);
    }

    function test_money_data() {
        return [
            { tag: "price", args: [1234567.891], fn: "formatPrice", expected: "1 234 567,89" },
            { tag: "small price", args: [5], fn: "formatPrice", expected: "5,00" },
            { tag: "negative", args: [-1234.5], fn: "formatPrice", expected: "-1 234,50" },
            { tag: "defaults", args: [1234.5], fn: "formatMoney", expected: "1,234.50" },
            { tag: "no decimals", args: [1234.5, 0, ",", "."], fn: "formatMoney", expected: "1.235" },
            { tag: "text amount", args: ["12.3", 1, ",", " "], fn: "formatMoney", expected: "12,3" }
        ];
    }
    function test_money(row) {
        compare(store[row.fn].apply(store, row.args), row.expected);
    }

    function test_capitalize_data() {
        return [
            { tag: "word", value: "paris", expected: "Paris" },
            { tag: "accent", value: "école", expected: "École" },
            { tag: "empty", value: "", expected: "" },
            { tag: "undefined", value: undefined, expected: "" }
        ];
    }
    function test_capitalize(row) {
        compare(store.capitalize(row.value), row.expected);
    }

    function test_calculateDistance_data() {
        // Paris (48.8566, 2.3522) to Lyon (45.7640, 4.8357): about 392 km.
        return [
            { tag: "miles", unit: "M", low: 242, high: 245 },
            { tag: "kilometres", unit: "K", low: 390, high: 394 },
            { tag: "nautical miles", unit: "N", low: 210, high: 213 }
        ];
    }
    function test_calculateDistance(row) {
        var d = store.calculateDistance(48.8566, 2.3522, 45.7640, 4.8357, row.unit);
        verify(d > row.low && d < row.high, row.unit + ": " + d);
        compare(store.calculateDistance(48.8566, 2.3522, 48.8566, 2.3522, "K"), 0);
    }

    function test_typeCode_data() {
        return [
            { tag: "internal", type: "internal", code: "AT" }, { tag: "extern", type: "extern", code: "EX" },
            { tag: "galacsi", type: "galacsi", code: "GS" }, { tag: "francetaxi", type: "francetaxi", code: "FT" },
            { tag: "ima", type: "ima", code: "IMA" }, { tag: "karhoo", type: "karhoo", code: "KH" },
            { tag: "letaxi", type: "letaxi", code: "LT" }, { tag: "unknown", type: "uber", code: "UNK" },
            { tag: "missing", type: undefined, code: "UNK" }
        ];
    }
    function test_typeCode(row) {
        compare(store.getTypeIncomming(row.type), row.code);
    }

    function test_orderStatus_data() {
        return [
            { tag: "running", status: "running", label: "En cours", colour: "blue" },
            { tag: "onboard", status: "onboard", label: "En cours", colour: "light_gray" },
            { tag: "ready", status: "ready", label: "En cours", colour: "light_gray" },
            { tag: "incoming", status: "incoming", label: "Prévue", colour: "yellow" },
            { tag: "finished", status: "finished", label: "Terminée", colour: "green" },
            { tag: "canceled", status: "canceled", label: "annulée", colour: "red" }
        ];
    }
    function test_orderStatus(row) {
        compare(store.getOrderStatusLabel(row.status), row.label);
        compare(String(store.getOrderStatusColor(row.status)), String(store.getStyleColorTheme(row.colour)));
    }

    function test_driverStatus_data() {
        return [
            { tag: "standard", status: "standard", text: "Standard", colour: "side_bar_standard", textColour: "black", icon: "car-yellow" },
            { tag: "assistance", status: "assistance", text: "assistance", colour: "side_bar_standard", textColour: "black", icon: "car-yellow" },
            { tag: "medical", status: "medical", text: "medical", colour: "side_bar_standard", textColour: "black", icon: "car-yellow" },
            { tag: "free", status: "free", text: "Libre", colour: "green", textColour: "white", icon: "car-yellow" },
            { tag: "in_course", status: "in_course", text: "En course", colour: "red", textColour: "white", icon: "car-red" },
            { tag: "absent", status: "absent", text: "absent", colour: "dark_gray", textColour: "white", icon: "car-white" },
            { tag: "offline", status: "offline", text: "offline", colour: "light_gray", textColour: "white", icon: "car-white" },
            { tag: "in_station", status: "in_station", text: "in_station", colour: "blue", textColour: "white", icon: "car-green" },
            { tag: "a station's name", status: "Gare de Lyon", text: "Gare de Lyon", colour: "blue", textColour: "white", icon: "car-yellow" }
        ];
    }
    function test_driverStatus(row) {
        compare(store.getStatusText(row.status), row.text);
        compare(String(store.getStatusColor(row.status)), String(store.getStyleColorTheme(row.colour)));
        var textColour = store.getStatusColorText(row.status);
        compare(String(textColour), row.textColour === "black" ? "black" : String(store.getStyleColorTheme("white")));
        compare(store.getStatusIcon(row.status), "qrc:/images/" + row.icon + ".png");
    }

    function test_serverWordingOfStatuses() {
        store.driverStatusDynText.append({ type: "standard", label: "Au standard" });
        compare(store.getStatusText("standard"), "Au standard");
        compare(store.getStatusText("free"), "Libre");
    }

    function test_mapStatus_data() {
        return [
            { tag: "0", code: "0", text: "Libre", colour: "green" },
            { tag: "1", code: 1, text: "En course", colour: "red" },
            { tag: "3", code: "3", text: "Absent", colour: "dark_gray" },
            { tag: "5", code: "5", text: "En station", colour: "blue" }
        ];
    }
    function test_mapStatus(row) {
        compare(store.getStatusMapText(row.code), row.text);
        compare(String(store.getStatusColorMap(row.code)), String(store.getStyleColorTheme(row.colour)));
    }

    function test_paymentIcons_data() {
        return [
            { tag: "cash", id: 1, label: "Espèces", icon: "coins-yellow" },
            { tag: "credit card", id: 2, label: "Carte de crédit", icon: "credit-card-yellow" },
            { tag: "invoice", id: 3, label: "Facturation", icon: "invoice-yellow" },
            { tag: "online card", id: 4, label: "Carte bancaire en ligne", icon: "credit-card-yellow" },
            { tag: "health card", id: 5, label: "Carte vitale", icon: "carte-vitale-icon" },
            { tag: "health card 100%", id: "6", label: "Carte vitale 100%", icon: "carte-vitale-icon" },
            { tag: "cheque", id: 7, label: "Chèque", icon: "check-yellow" },
            { tag: "amex", id: 8, label: "Américan Express", icon: "credit-card-yellow" }
        ];
    }
    function test_paymentIcons(row) {
        compare(store.getPaymentIconFromId(row.id), "qrc:/images/" + row.icon + ".png");
        compare(store.getPaymentIcon(row.label), "qrc:/images/" + row.icon + ".png");
        compare(store.getPayment(row.id), row.label);
    }

    function test_vocabularies() {
        compare(store.cancelReasonList.get(5).cancel_id, 1);
        compare(store.cancelReasonList.get(5).cancel_value, "Autre");
        compare(store.cancelReasonLeTaxiList.get(6).cancel_id, "no_show");
        compare(store.monthModel.objectName, "monthModel");
        compare(store.monthModel.get(1).name, "Février");
        compare(store.inviteType.get(3).value, "3");
        compare(store.getInviteType("2"), "Courses uniquement");
        compare(store.precisionModel.get(2).value, "104");
        compare(store.callGroups.get(1).call_group_label, "Liste 2");
    }
}
