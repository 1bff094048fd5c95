.pragma library
.import "qrc:/js/Requests.js" as Requests
// The rules an order follows on every screen that shows one: its status
// cycle, the start button, the request that takes it and the form that
// closes it. Pure functions, so each screen applies the same rules.

var cycle = ["incoming", "running", "ready", "onboard", "finished"];

function text(v) {
    return v === undefined || v === null ? "" : String(v);
}

// The server's code for the step that leaves `status` ("0" for incoming …
// "3" for onboard), "" when the order cannot move on.
function statusCode(status) {
    var i = cycle.indexOf(text(status));
    return i >= 0 && i < 4 ? String(i) : "";
}

function nextStatus(status) {
    var i = cycle.indexOf(text(status));
    return i >= 0 && i < 4 ? cycle[i + 1] : text(status);
}

function isHealthCard(payment) {
    var p = text(payment);
    return p === "5" || p === "6";
}

// What closes a finished order: the price form for invoice and online card,
// the health-card form for health cards, nothing for the others.
function closingForm(payment) {
    var p = text(payment);
    if (p === "3" || p === "4")
        return "price";
    if (p === "5" || p === "6")
        return "vitale";
    return "none";
}

// A driver with a started job cannot start another incoming order, except a
// health-card order when allowed to start medical jobs (list rows only).
function startBlocked(status, payment, hasStartedJob, canStartMedical, allowMedical) {
    if (hasStartedJob !== true || text(status) !== "incoming")
        return false;
    return !(allowMedical === true && canStartMedical === true && isHealthCard(payment));
}

function startText(status, blocked) {
    if (blocked)
        return "Démarrage impossible";
    switch (text(status)) {
    case "running": return "Prêt pour chargement";
    case "ready": return "Client à bord";
    case "onboard": return "Course terminée";
    }
    return "Démarrer";
}

// The style colour's name, so that theme changes apply.
function startColor(status, blocked) {
    if (blocked)
        return "light_gray";
    switch (text(status)) {
    case "running": return "green";
    case "ready": return "orange";
    case "onboard": return "red";
    }
    return "blue";
}

function isOwnOrder(orderDriverId, driverId) {
    return text(orderDriverId) !== "" && text(orderDriverId) === text(driverId);
}

var acceptRequests = {
    "internal": "accept_job", "externe": "accept_job", "extern": "accept_job",
    "francetaxi": "accept_france_taxi", "galacsi": "accept_galacsi", "ima": "accept_ima_job",
    "karhoo": "accept_karhoo", "letaxi": "accept_letaxi"
};

function acceptRequest(orderType) {
    return acceptRequests[text(orderType)] || "accept_job";
}

// "Prendre la course" in a list row: an incoming order nobody holds, when
// the group does not dispatch or the order comes from outside.
function canTakeInList(order, noDispatch) {
    return order && text(order.order_status) === "incoming" && Number(order.order_driver_id) === 0
            && (noDispatch === true || text(order.order_type) !== "internal");
}

// In the detail and map views only without dispatch.
function canTakeInDetail(order, noDispatch) {
    return order && text(order.order_status) === "incoming" && Number(order.order_driver_id) === 0
            && noDispatch === true;
}

function canRefuse(order) {
    var type = text(order && order.order_type);
    return order && text(order.order_status) === "incoming" && Number(order.order_driver_id) === 0
            && (type === "galacsi" || type === "letaxi");
}

function escapeHtml(s) {
    return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// Observations as rich text: web addresses and phone numbers become links.
var linkPattern = /(https?:\/\/[^\s<]+|www\.[^\s<]+)|(\+?\d[\d .-]{7,}\d)/g;

function checkLinkOrTel(observations) {
    var source = text(observations);
    var out = "";
    var last = 0;
    var m;
    linkPattern.lastIndex = 0;
    while ((m = linkPattern.exec(source)) !== null) {
        out += escapeHtml(source.substring(last, m.index));
        if (m[1] !== undefined) {
            var url = m[1].indexOf("www.") === 0 ? "https://" + m[1] : m[1];
            out += "<a href=\"" + escapeHtml(url) + "\">" + escapeHtml(m[1]) + "</a>";
        } else {
            out += "<a href=\"tel:" + m[2].replace(/[ .-]/g, "") + "\">" + escapeHtml(m[2]) + "</a>";
        }
        last = m.index + m[0].length;
    }
    return (out + escapeHtml(source.substring(last))).replace(/\n/g, "<br>");
}

// A plain copy of a model row, so that it outlives the model's next refill.
function copyRow(row) {
    var copy = {};
    if (!row)
        return copy;
    for (var key in row) {
        var v = row[key];
        if (typeof v !== "function" && key !== "objectName")
            copy[key] = v;
    }
    return copy;
}

// Side effects of finishing an order paid by invoice, online card or health
// card: the finished orders (the history page asks for them and for the
// accounts when it shows) and the form that closes the order. Returns the
// form asked for ("none" for other payments).
function requestClosingForm(store, cm, order) {
    var form = closingForm(order.order_payment_id);
    if (form === "none")
        return form;
    store.defaultTabHistory = "";
    if (form === "price")
        cm.openThreadTwo(Requests.get_price(store, text(order.order_id)));
    else
        cm.openThreadTwo(Requests.init_save_smartvitale(store, text(order.order_id)));
    return form;
}
