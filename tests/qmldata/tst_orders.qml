import QtQuick 2.15
import QtTest 1.2

// Order answers: the rows of every list, one order's detail, the customer's
// orders and the new-order offer.
StoreTestCase {
    name: "Orders"

    function order(idc, extra) {
        var o = { idc: idc, date: "13/12/2026", hour: "08:30", origin: "Gare de Lyon", origin_lat: "48.8443",
                  origin_lon: "2.3743", dest: "Orly", dest_lat: 48.7262, dest_lon: "2.3652", isKarhoo: 0,
                  firstname: "Jeanne", lastname: "Martin", email: "j.martin@example.com", phone: "0612345678",
                  civ: "Mme", obs: "2 valises", payment: "2", status: "incoming", deb: "1", deb_color: "#ff0000",
                  distance: "14.5", accepted: "42", people: "2", children: "1", suitcase: 3, private_job: "0" };
        for (var key in extra)
            o[key] = extra[key];
        return o;
    }

    function test_orderRowFields() {
        var loaded = 0;
        store.emitEvent.connect(function (name) { if (name === "loadOrder") ++loaded; });
        store.fillOrderList(answer([order(1001)]));
        compare(store.ordersList.count, 1);
        var row = store.ordersList.get(0);
        compare(row.order_id, "1001");
        compare(row.order_date_only, "13/12/2026");
        compare(row.order_hour_only, "08:30");
        compare(row.order_date, "13/12/2026 à 08:30");
        compare(row.order_from_place, "Gare de Lyon");
        compare(row.order_from_lat, 48.8443);
        compare(row.order_from_lng, 2.3743);
        compare(row.order_to_place, "Orly");
        compare(row.order_to_lat, 48.7262);
        compare(row.order_to_lng, 2.3652);
        compare(row.order_reference, "AT1001");
        compare(row.order_client_firstname, "Jeanne");
        compare(row.order_client_lastname, "Martin");
        compare(row.order_client_email, "j.martin@example.com");
        compare(row.order_client_phone, "0612345678");
        compare(row.order_client_civ, "Mme");
        compare(row.order_observations, "2 valises");
        compare(row.order_payment_id, "2");
        compare(row.order_status, "incoming");
        compare(row.order_is_karhoo, false);
        compare(row.order_debordement, 1);
        compare(row.order_debordement_color, "#ff0000");
        compare(row.order_distance, 14.5);
        compare(row.order_driver_id, 42);
        compare(row.order_people_count, 2);
        compare(row.order_child_count, 1);
        compare(row.order_luggage_count, 3);
        compare(row.order_private, 0);
        compare(row.order_type, "internal");
        compare(row.order_is_notime, false);
        compare(loaded, 1);
    }

    // Missing and null members give empty texts and zeros, never "undefined".
    function test_sparseOrder() {
        store.fillFinishOrdersList(answer([{ idc: 7, date: "01/01/2027", hour: "00:05", accepted: null }]));
        var row = store.finishOrdersList.get(0);
        compare(row.order_reference, "AT7");
        compare(row.order_from_place, "");
        compare(row.order_driver_id, 0);
        compare(row.order_distance, 0);
        compare(row.order_client_phone, "");
    }

    // A Karhoo order keeps its prefix whatever list it lands in.
    function test_karhooPrefixEverywhere_data() {
        return [
            { tag: "my orders", fill: "fillOrderList", model: "ordersList", other: "AT" },
            { tag: "incoming", fill: "fillIncomingOrdersList", model: "incomingOrdersList", other: "FT" },
            { tag: "finished", fill: "fillFinishOrdersList", model: "finishOrdersList", other: "AT" },
            { tag: "all", fill: "fillAllOrdersList", model: "allOrdersList", other: "AT" },
            { tag: "karhoo", fill: "fillIncomingOrdersListKarhoo", model: "incomingOrdersListKarhoo", other: "KH" },
            { tag: "france taxi", fill: "fillIncomingOrdersListFranceTaxi", model: "incomingOrdersListFranceTaxi", other: "FT" },
            { tag: "galacsi", fill: "fillIncomingOrdersListGalacsi", model: "incomingOrdersListGalacsi", other: "GS" },
            { tag: "le.taxi", fill: "fillIncomingOrdersListLeTaxi", model: "incomingOrdersListLeTaxi", other: "LT" },
            { tag: "ima", fill: "fillIncomingOrdersListIma", model: "incomingOrdersListIma", other: "IMA" },
            { tag: "extern", fill: "fillIncomingOrdersListExtern", model: "incomingOrdersListExtern", other: "EXT" }
        ];
    }
    function test_karhooPrefixEverywhere(row) {
        store[row.fill](answer([order(11, { isKarhoo: 1, order_type: "francetaxi" }),
                                order(12, { isKarhoo: "1", order_type: "francetaxi" }),
                                order(13, { order_type: "francetaxi" })]));
        var model = store[row.model];
        compare(model.count, 3);
        compare(model.get(0).order_reference, "KH11");
        compare(model.get(0).order_is_karhoo, true);
        compare(model.get(1).order_reference, "KH12");
        compare(model.get(2).order_reference, row.other + "13");
        compare(model.get(2).order_is_karhoo, false);
    }

    function test_incomingTypesAndAsap() {
        var types = ["internal", "extern", "galacsi", "francetaxi", "ima", "karhoo", "letaxi", "other"];
        var rows = types.map(function (t, i) {
            return order(100 + i, { order_type: t, job_type: i % 2 === 0 ? "asap" : "scheduled", status: "running" });
        });
        store.fillIncomingOrdersList(answer(rows));
        var expected = ["AT100", "EX101", "GS102", "FT103", "IMA104", "KH105", "LT106", "UNK107"];
        compare(store.incomingOrdersList.count, expected.length);
        for (var i = 0; i < expected.length; ++i) {
            var r = store.incomingOrdersList.get(i);
            compare(r.order_reference, expected[i]);
            compare(r.order_type, types[i]);
            compare(r.order_status, "incoming");
            compare(r.order_is_notime, i % 2 === 0);
        }
    }

    function test_partnerListsStatusAndNoTime() {
        store.fillIncomingOrdersListIma(answer([order(1, { job_type: "asap", status: "running" })]));
        store.fillIncomingOrdersListGalacsi(answer([order(2, { job_type: "asap", status: "running" })]));
        compare(store.incomingOrdersListIma.get(0).order_status, "incoming");
        compare(store.incomingOrdersListIma.get(0).order_is_notime, true);
        compare(store.incomingOrdersListGalacsi.get(0).order_is_notime, false);
        compare(store.incomingOrdersListGalacsi.get(0).order_type, "galacsi");
    }

    // Pages of a list follow each other; the planned list is whole each time.
    function test_pagesAppendPlannedListReplaces() {
        store.fillAllOrdersList(answer([order(1), order(2)]));
        store.fillAllOrdersList(answer([order(3)]));
        compare(store.allOrdersList.count, 3);
        store.fillOrderList(answer([order(1), order(2)]));
        store.fillOrderList(answer([order(2)]));
        compare(store.ordersList.count, 1);
    }

    function test_emptyAndUnreadableAnswers() {
        var loaded = 0;
        store.emitEvent.connect(function (name) { if (name === "loadOrder") ++loaded; });
        store.fillAllOrdersList(answer([]));
        store.fillAllOrdersList(JSON.stringify({ status: "200" }));
        store.fillAllOrdersList(answer({}));
        store.fillAllOrdersList("<html>");
        compare(store.allOrdersList.count, 0);
        compare(loaded, 4);
    }

    function test_orderDetailAndItsCall() {
        var detail = order(55, { car: "Berline", driver_name: "Paul", driver_tel: "0700000000", PMR: "1",
                                 vehicule_bas: "0", animaux: "1", sector: "3", is_letaxi: "0", user_id: "9",
                                 call_id: "801", tel_client: "0611223344", filename: "call.wav" });
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.finilizeLoadOrder(answer(detail));
        compare(store.currentOrder.count, 1);
        var row = store.currentOrder.get(0);
        compare(row.order_reference, "AT55");
        compare(row.order_client_id, "9");
        compare(row.order_car, "Berline");
        compare(row.order_driver_name, "Paul");
        compare(row.order_pmr, true);
        compare(row.order_vehicule_bas, false);
        compare(row.order_animaux, true);
        compare(row.order_call, "801");
        compare(row.order_sector, "3");
        compare(store.callCurrent.count, 1);
        compare(store.callCurrent.get(0).call_id, 801);
        compare(store.callCurrent.get(0).call_name, "call.wav");
        compare(events, ["finilizeLoadOrder"]);

        // An order taken without a call leaves no call behind.
        store.finilizeLoadOrder(answer(order(56)));
        compare(store.currentOrder.count, 1);
        compare(store.callCurrent.count, 0);
    }

    function test_history() {
        store.fillHistoryOrder(answer([{ timestamp: "13/12 08:00", action: "Créée" },
                                       { timestamp: "13/12 08:05", action: "Acceptée" }]));
        compare(store.orderHistory.count, 2);
        compare(store.orderHistory.get(1).history_date, "13/12 08:05");
        compare(store.orderHistory.get(1).history_label, "Acceptée");
        store.fillHistoryOrder(answer([{ timestamp: "t", action: "a" }]));
        compare(store.orderHistory.count, 1);
    }

    function test_customerOrders() {
        store.fillclientOrdersPrevuList(answer([order(1, { status: "running", showmap: 1, driver_latitude: "48.1",
                                                           driver_longitude: "2.2", driver_firstname: "Paul",
                                                           car_name: "Prius", car_plate: "AB-123-CD", rating: "5" }),
                                                order(2, { status: "" })]));
        store.fillclientOrdersFinishList(answer([order(3, { status: undefined })]));
        var running = store.clientOrdersPrevuList.get(0);
        compare(running.order_status_label, "En cours");
        compare(running.order_showmap, true);
        compare(running.order_driver_lat, 48.1);
        compare(running.order_car_plate, "AB-123-CD");
        compare(store.clientOrdersPrevuList.get(1).order_status, "incoming");
        compare(store.clientOrdersPrevuList.get(1).order_status_label, "Prévue");
        compare(store.clientOrdersFinishList.get(0).order_status_label, "Terminée");
    }

    function test_routeCard_data() {
        return [
            { tag: "driver on the way", showmap: 1, fill: "fillToOpenMapClient", call: "showMapPopup",
              expected: [48.1, 2.2, 48.8443, 2.3743, true, "77", true] },
            { tag: "no driver yet", showmap: 0, fill: "fillToOpenMapClient", call: "showMapPopup",
              expected: [48.8443, 2.3743, 48.7262, 2.3652, false, "77", false] },
            { tag: "refresh", showmap: "1", fill: "fillToOpenMapClientReload", call: "reloadDriverPosition",
              expected: [48.1, 2.2, 48.8443, 2.3743, true, "77", true] }
        ];
    }
    function test_routeCard(row) {
        store[row.fill](answer([order(77, { showmap: row.showmap, driver_latitude: 48.1, driver_longitude: "2.2" })]));
        var calls = window.callsNamed(row.call);
        compare(calls.length, 1);
        compare(calls[0].slice(0, 7), row.expected);
    }

    function test_newOrderOfferDeadline_data() {
        return [
            { tag: "day-month-year", until: "13-12-2026 10:15:30", seconds: 930 },
            { tag: "year-month-day", until: "2026-12-13 10:01:00", seconds: 60 },
            { tag: "already past", until: "13-12-2026 09:59:00", seconds: 0 },
            { tag: "next day", until: "14-12-2026 00:00:00", seconds: 50400 }
        ];
    }
    function test_newOrderOfferDeadline(row) {
        store.now = function () { return new Date(2026, 11, 13, 10, 0, 0); };
        store.fillOrderNotification(answer([order(900, { acceptable_until: row.until }), order(901)]));
        compare(store.orderNotificationShowed, true);
        compare(store.isCandidate, false);
        compare(store.orderNotificationListModel.count, 1);
        compare(window.popupCalls, [["show", row.seconds]]);
        var offer = store.getNewOrder();
        compare(offer.order_reference, "AT900");
        compare(offer.idc, 900);
        compare(offer.acceptable_until, row.until);
    }

    function test_newOrderOfferOnceAtATime() {
        store.now = function () { return new Date(2026, 11, 13, 10, 0, 0); };
        store.fillOrderNotificationCandidate(answer([order(1, { acceptable_until: "13-12-2026 10:00:10" })]));
        compare(store.isCandidate, true);
        store.fillOrderNotification(answer([order(2, { acceptable_until: "13-12-2026 10:00:20" })]));
        compare(store.getNewOrder().order_id, "1");
        compare(store.isCandidate, true);
        compare(window.popupCalls.length, 1);

        store.unlockNotificationOrder("{}");
        compare(store.orderNotificationShowed, false);
        store.fillOrderNotification(answer([order(2, { acceptable_until: "13-12-2026 10:00:20" })]));
        compare(store.getNewOrder().order_id, "2");
        compare(store.isCandidate, false);
        compare(window.popupCalls[1], ["show", 20]);
    }

    function test_noOfferInAnEmptyAnswer() {
        store.fillOrderNotification(answer([]));
        compare(store.orderNotificationShowed, false);
        compare(window.popupCalls.length, 0);
    }

    function test_lookups() {
        store.fillOrderList(answer([order(1)]));
        store.fillIncomingOrdersList(answer([order(2), order(3)]));
        store.fillFinishOrdersList(answer([order(3)]));
        compare(store.getOrderIndex("3", store.incomingOrdersList), 1);
        compare(store.getOrderIndex(3, store.ordersList), -1);
        compare(store.getOrder(2, store.incomingOrdersList).order_reference, "UNK2");
        // The finished list is searched before the incoming one.
        store.finishOrdersList.setProperty(0, "order_status", "finished");
        compare(store.findOrder("3").order_status, "finished");
        compare(store.findOrder("1").order_id, "1");
        compare(store.findOrder("404"), null);
    }

    function test_actionAnswers_data() {
        return [
            { tag: "status", fill: "changeStatusOrder", event: "nextState" },
            { tag: "status tile", fill: "changeStatusOrderTile", event: "nextStateTile" },
            { tag: "finish", fill: "forceFinishOrder", event: "forceFinishOrder" },
            { tag: "edit", fill: "finalizeEditOrder", tab: "dashboard" },
            { tag: "add", fill: "finalizeAddOrder", tab: "dashboard" },
            { tag: "add and begin", fill: "finalizeAddOrderBegin", tab: "mapdriver" },
            { tag: "accept partner order", fill: "validAcceptKarhoo", page: "changePageToPrevu" },
            { tag: "customer booking", fill: "finalizeAddOrderClient", event: "resetAdding", page: "changePageToHistory" }
        ];
    }
    function test_actionAnswers(row) {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store[row.fill](answer({}));
        compare(events, row.event ? [row.event] : []);
        if (row.tab)
            compare(window.callsNamed("displayTab"), [[row.tab]]);
        if (row.page)
            compare(window.names(), [row.page]);
    }

    function test_resetStatusClearsPlanned() {
        store.currentPlannedCount = 4;
        store.resetStatus(answer({}));
        compare(store.currentPlannedCount, 0);
    }
}
