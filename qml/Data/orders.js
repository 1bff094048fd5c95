// Order answers: the order lists, one order's detail, the customer's orders
// and the new-order offer. Runs in Data's context.
.import "../js/Rows.js" as Rows
.import "../js/Models.js" as Models
.import "qrc:/js/Events.js" as Events

function rowsOf(jsonString) {
    return Rows.dataRows(jsonString);
}

// One append per answer: a single model change however many rows come.
function appendOrders(model, jsonString, options) {
    Models.appendRows(model, Rows.orderRows(rowsOf(jsonString), options));
    dataCore.emitEvent(Events.LoadOrder);
}

function fillOrderList(jsonString) {
    // Not paged: each answer is the whole list.
    dataCore.ordersList.clear();
    appendOrders(dataCore.ordersList, jsonString, { prefix: "AT", type: "internal" });
}

function fillIncomingOrdersList(jsonString) {
    var elements = rowsOf(jsonString);
    var rows = new Array(elements.length);
    for (var i = 0; i < elements.length; ++i) {
        var e = elements[i] || {};
        rows[i] = Rows.orderRow(e, { prefix: Rows.typeCode(e.order_type), status: "incoming",
                                     notimeFromJobType: true });
    }
    if (rows.length > 0)
        dataCore.incomingOrdersList.append(rows);
    dataCore.emitEvent(Events.LoadOrder);
}

function fillPartnerList(model, jsonString, prefix, type, notime) {
    appendOrders(model, jsonString, { prefix: prefix, status: "incoming", type: type,
                                      notimeFromJobType: notime === true });
}

function fillHistoryOrder(jsonString) {
    dataCore.orderHistory.clear();
    var rows = rowsOf(jsonString).map(function (e) {
        return { history_date: Rows.str(e.timestamp), history_label: Rows.str(e.action) };
    });
    if (rows.length > 0)
        dataCore.orderHistory.append(rows);
}

function finilizeLoadOrder(jsonString) {
    var data = Rows.payload(Rows.parseAnswer(jsonString));
    var order = Array.isArray(data) ? (data[0] || {}) : data;
    dataCore.currentOrder.clear();
    dataCore.currentOrder.append(Rows.orderDetailRow(order));
    dataCore.callCurrent.clear();
    // The call the order was taken from, when there is one.
    if (Rows.str(order.tel_client) !== "" || Rows.toInt(order.call_id) > 0) {
        var call = {};
        for (var key in order)
            call[key] = order[key];
        call.id = order.call_id !== undefined ? order.call_id : order.id;
        call.status = order.call_status;
        dataCore.callCurrent.append(Rows.callRow(call, dataCore.show_number));
    }
    dataCore.emitEvent(Events.FinilizeLoadOrder);
}

function fillCustomerOrders(model, jsonString, defaultStatus) {
    var rows = rowsOf(jsonString).map(function (e) { return Rows.customerOrderRow(e || {}, defaultStatus); });
    if (rows.length > 0)
        model.append(rows);
}

// The route card: from the driver to the pick-up while a driver is on the
// way (showmap), else from the pick-up to the destination.
function openMapClient(jsonString, reload) {
    var order = rowsOf(jsonString)[0];
    if (!order)
        return;
    var showDriver = Rows.isOne(order.showmap);
    var args;
    if (showDriver) {
        args = [Rows.toFloat(order.driver_latitude), Rows.toFloat(order.driver_longitude),
                Rows.toFloat(order.origin_lat), Rows.toFloat(order.origin_lon),
                true, Rows.str(order.idc), true, "qrc:/images/car-yellow.png"];
    } else {
        args = [Rows.toFloat(order.origin_lat), Rows.toFloat(order.origin_lon),
                Rows.toFloat(order.dest_lat), Rows.toFloat(order.dest_lon),
                false, Rows.str(order.idc), false, ""];
    }
    if (reload)
        main.reloadDriverPosition(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]);
    else
        main.showMapPopup(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]);
}

function fillOrderNotification(jsonString, candidate) {
    if (dataCore.orderNotificationShowed)
        return;
    var e = rowsOf(jsonString)[0];
    if (!e)
        return;
    dataCore.orderNotificationShowed = true;
    dataCore.isCandidate = candidate === true;
    // The server's own members, then the order row's roles.
    var row = {};
    for (var key in e) {
        var value = e[key];
        if (value === null || typeof value !== "object")
            row[key] = value === null ? "" : value;
    }
    var orderRow = Rows.orderRow(e, { prefix: "AT" });
    for (var role in orderRow)
        row[role] = orderRow[role];
    row.acceptable_until = Rows.str(e.acceptable_until);
    dataCore.orderNotificationListModel.clear();
    dataCore.orderNotificationListModel.append(row);

    var deadline = Rows.parseDeadline(e.acceptable_until);
    var now = dataCore.now();
    console.log("NEW NOTIF ORDER !!!");
    console.log(deadline);
    console.log(now);
    var popup = main.getNewOrderPopup();
    if (popup)
        popup.show(Rows.secondsUntil(deadline, now));
}

function getOrderIndex(order_id, model) {
    return Models.rowIndex(model, "order_id", order_id);
}

function getOrder(order_id, model) {
    return Models.findRow(model, "order_id", order_id);
}

function findOrder(order_id) {
    var models = [dataCore.allOrdersList, dataCore.finishOrdersList, dataCore.incomingOrdersList,
                  dataCore.ordersList];
    for (var i = 0; i < models.length; ++i) {
        var order = getOrder(order_id, models[i]);
        if (order)
            return order;
    }
    return null;
}

// The partner platforms' incoming lists: model, reference prefix, order type,
// and whether `job_type` "asap" marks an order without a time.
var partnerLists = {
    karhoo: ["incomingOrdersListKarhoo", "KH", "karhoo", false],
    francetaxi: ["incomingOrdersListFranceTaxi", "FT", "francetaxi", false],
    galacsi: ["incomingOrdersListGalacsi", "GS", "galacsi", false],
    letaxi: ["incomingOrdersListLeTaxi", "LT", "letaxi", false],
    ima: ["incomingOrdersListIma", "IMA", "ima", true],
    extern: ["incomingOrdersListExtern", "EXT", "extern", false]
};

function fillPartner(platform, jsonString) {
    var list = partnerLists[platform];
    fillPartnerList(dataCore[list[0]], jsonString, list[1], list[2], list[3]);
}

