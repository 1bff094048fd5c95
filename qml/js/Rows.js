.pragma library
// Builds list-model rows from server answers. Pure functions: every row of a
// model gets the same roles with the same value types, because a ListModel
// fixes each role's type on its first row.

function str(v) {
    return v === undefined || v === null ? "" : String(v);
}

function toInt(v) {
    var n = parseInt(v, 10);
    return isNaN(n) ? 0 : n;
}

function toFloat(v) {
    var n = parseFloat(v);
    return isNaN(n) ? 0 : n;
}

// Server flags arrive as 1, "1", true or "on".
function isOne(v) {
    return v === true || v === 1 || v === "1" || v === "on" || v === "true";
}

function asArray(v) {
    if (Array.isArray(v))
        return v;
    if (v === undefined || v === null || typeof v !== "object" || Object.keys(v).length === 0)
        return [];
    return [v];
}

// The reference prefix of an order type.
var typeCodes = {
    "internal": "AT", "extern": "EX", "galacsi": "GS", "francetaxi": "FT",
    "ima": "IMA", "karhoo": "KH", "letaxi": "LT"
};

function typeCode(type) {
    var code = typeCodes[str(type)];
    return code !== undefined ? code : "UNK";
}

function orderStatusLabel(status) {
    switch (str(status)) {
    case "running":
    case "onboard":
    case "ready":
        return "En cours";
    case "incoming":
        return "Prévue";
    case "finished":
        return "Terminée";
    case "canceled":
        return "annulée";
    }
    return "";
}

// Karhoo orders keep their own prefix in every list.
function reference(e, prefix) {
    return (isOne(e.isKarhoo) ? "KH" : prefix) + str(e.idc);
}

// options: prefix (reference prefix), status (forced order_status),
// notimeFromJobType (order_is_notime from job_type "asap"), type (order_type
// when the element has none).
function orderRow(e, options) {
    var o = options || {};
    var date = str(e.date);
    var hour = str(e.hour);
    return {
        order_id: str(e.idc),
        order_date_only: date,
        order_hour_only: hour,
        order_date: date + " à " + hour,
        order_from_place: str(e.origin),
        order_from_lat: toFloat(e.origin_lat),
        order_from_lng: toFloat(e.origin_lon),
        order_to_place: str(e.dest),
        order_to_lat: toFloat(e.dest_lat),
        order_to_lng: toFloat(e.dest_lon),
        order_reference: reference(e, o.prefix !== undefined ? o.prefix : "AT"),
        order_client_firstname: str(e.firstname),
        order_client_lastname: str(e.lastname),
        order_client_email: str(e.email),
        order_client_phone: str(e.phone),
        order_client_civ: str(e.civ),
        order_observations: str(e.obs),
        order_payment_id: str(e.payment),
        order_status: o.status !== undefined ? o.status : str(e.status),
        order_is_karhoo: isOne(e.isKarhoo),
        order_debordement: toInt(e.deb),
        order_debordement_color: str(e.deb_color),
        order_distance: toFloat(e.distance),
        order_driver_id: toInt(e.accepted),
        order_people_count: toInt(e.people),
        order_child_count: toInt(e.children),
        order_luggage_count: toInt(e.suitcase),
        order_private: toInt(e.private_job),
        order_type: e.order_type !== undefined && e.order_type !== null ? str(e.order_type) : str(o.type),
        order_estimate: str(e.estimate),
        order_is_notime: o.notimeFromJobType === true && str(e.job_type) === "asap",
        bon_de_transport: str(e.bon_de_transport),
        bulletin_situation: str(e.bulletin_situation)
    };
}

function orderRows(data, options) {
    var elements = asArray(data);
    var rows = new Array(elements.length);
    for (var i = 0; i < elements.length; ++i)
        rows[i] = orderRow(elements[i] || {}, options);
    return rows;
}

// The detail of one order: the list row plus what the order form shows.
function orderDetailRow(e) {
    var row = orderRow(e, { prefix: typeCode(e.order_type) === "UNK" ? "AT" : typeCode(e.order_type) });
    row.order_client_id = str(e.user_id);
    row.order_car = str(e.car);
    row.order_driver_name = str(e.driver_name);
    row.order_driver_tel = str(e.driver_tel);
    row.order_pmr = isOne(e.PMR);
    row.order_vehicule_bas = isOne(e.vehicule_bas);
    row.order_vehicule_haut = isOne(e.vehicule_haut);
    row.order_animaux = isOne(e.animaux);
    row.order_forfaits = isOne(e.forfaits);
    row.order_enfant = isOne(e.enfant);
    row.order_call = str(e.call_id);
    row.order_sector = str(e.sector);
    row.order_is_letaxi = isOne(e.is_letaxi);
    return row;
}

// A customer's order: the order row plus the driver and car on the way.
function customerOrderRow(e, defaultStatus) {
    var status = str(e.status) !== "" ? str(e.status) : defaultStatus;
    var row = orderRow(e, { status: status });
    row.order_driver_lat = toFloat(e.driver_latitude);
    row.order_driver_lon = toFloat(e.driver_longitude);
    row.order_showmap = isOne(e.showmap);
    row.order_status_label = orderStatusLabel(status);
    row.order_driver_firstname = str(e.driver_firstname);
    row.order_car_name = str(e.car_name);
    row.order_car_plate = str(e.car_plate);
    row.order_rating = str(e.rating);
    return row;
}

// Who called: the name when both parts are known, else the number, cut to
// its first six characters unless the driver may see numbers.
function callerDisplay(e, showNumber) {
    var first = str(e.firstname);
    var last = str(e.lastname);
    if (first !== "" && last !== "")
        return first + " " + last;
    var tel = str(e.tel_client);
    return showNumber ? tel : tel.substring(0, 6) + "xxxx";
}

function callRow(e, showNumber) {
    var driver = str(e.driver_firstname) + " " + str(e.driver_lastname);
    var listening = asArray(e.taxi_ecoute).map(function (l) {
        return { driver_name: str(l.name), driver_phone: str(l.phone), driver_timestamp: str(l.timestamp) };
    });
    var display = callerDisplay(e, showNumber);
    return {
        call_id: toInt(e.id),
        call_cid: str(e.cid),
        call_number: str(e.tel_client),
        call_from: str(e.taxi_decroche_firstname),
        call_firstname: str(e.firstname),
        call_lastname: str(e.lastname),
        call_surname: str(e.driver_surname),
        call_date: str(e.timestamp_incomming_call),
        call_time: str(e.timestamp_incomming_call),
        call_file: str(e.file_url),
        call_name: str(e.filename),
        call_client: display,
        call_duration: str(e.duration),
        call_waiting: str(e.waiting_time),
        call_steps: [
            { call_step_label: "Appel client : " + str(e.timestamp_incomming_call),
              call_step_driver: str(e.firstname) + " " + str(e.lastname) },
            { call_step_label: "Standard début: " + str(e.timestamp_taxi_decroche), call_step_driver: driver },
            { call_step_label: "Standard fin: " + str(e.taxi_raccroche_timestamp), call_step_driver: driver }
        ],
        call_driver_listening: listening,
        call_status: str(e.status),
        call_show_number: showNumber === true,
        call_from_origin: display,
        call_user_id: str(e.user_id),
        call_debordement_color: str(e.deb_color)
    };
}

function callRows(data, showNumber) {
    return asArray(data).map(function (e) { return callRow(e || {}, showNumber); });
}

// The side-list buckets in display order: answer member and driver status.
var driverBuckets = [
    { member: "standard", status: "standard" },
    { member: "libre", status: "free" },
    { member: "course", status: "in_course" },
    { member: "absent", status: "absent" },
    { member: "offline", status: "offline" },
    { member: "assistance", status: "assistance" },
    { member: "medical", status: "medical" }
];

// With the standard rows at the bottom, these buckets sort after all others.
var bottomOrder = { "standard": 97, "assistance": 98, "medical": 99 };

function driverRow(d, status, driverOrder) {
    return {
        driver_id: str(d.id),
        driver_firstname: str(d.firstname),
        driver_lastname: str(d.lastname),
        driver_surname: str(d.user),
        driver_status: status,
        driver_super: isOne(d.supStandard),
        driver_latitude: toFloat(d.latitude),
        driver_longitude: toFloat(d.longitude),
        driver_note: str(d.note),
        driver_current_course: str(d.current_course),
        driver_picture: str(d.picture),
        driver_last_seen_date: str(d.status_updated_at),
        driver_last_seen_place: "",
        driver_phone: str(d.phone),
        driver_order: driverOrder
    };
}

// Rows of a side-list answer, bucket by bucket then station by station (a
// station's drivers carry the station's name as their status). A bucket the
// answer lacks is left out; a driver listed twice with the same status is
// kept once.
function driverListRows(data, standardAtBottom) {
    var rows = [];
    var seen = {};
    function add(d, status, order) {
        if (!d)
            return;
        var key = str(d.id) + "\u0001" + status;
        if (seen[key])
            return;
        seen[key] = true;
        rows.push(driverRow(d, status, order));
    }
    var answer = data || {};
    driverBuckets.forEach(function (bucket) {
        var order = standardAtBottom && bottomOrder[bucket.status] !== undefined ? bottomOrder[bucket.status] : 0;
        asArray(answer[bucket.member]).forEach(function (d) { add(d, bucket.status, order); });
    });
    asArray(answer.stations).forEach(function (station) {
        var name = str(station && station.name);
        asArray(station && station.drivers).forEach(function (d) { add(d, name, 0); });
    });
    return rows;
}

// Combobox rows: "first name - last name".
function driverComboRows(data) {
    return asArray(data).map(function (d) {
        var row = driverRow(d || {}, str(d && d.status), 0);
        row.id = row.driver_id;
        row.name = row.driver_firstname + " - " + row.driver_lastname;
        return row;
    });
}

function isPresent(v) {
    return str(v) !== "" && toFloat(v) !== 0;
}

function accountLabel(reduction, franchise) {
    var hasReduction = isPresent(reduction);
    var hasFranchise = isPresent(franchise);
    if (hasReduction && hasFranchise)
        return "Remise de " + str(reduction) + "% | Franchise de  " + str(franchise) + "€";
    if (hasReduction)
        return "Remise de " + str(reduction) + "%";
    if (hasFranchise)
        return "Franchise de " + str(franchise) + "€";
    return "";
}

// "dd-MM-yyyy HH:mm:ss" (or "yyyy-MM-dd HH:mm:ss") as a local time.
function parseDeadline(text) {
    var parts = str(text).trim().split(" ");
    var date = parts[0].split("-");
    var time = (parts.length > 1 ? parts[1] : "").split(":");
    if (date.length !== 3)
        return new Date(NaN);
    var day = date[0], month = date[1], year = date[2];
    if (date[0].length === 4) {
        year = date[0];
        day = date[2];
    }
    return new Date(toInt(year), toInt(month) - 1, toInt(day),
                    toInt(time[0]), toInt(time[1]), toInt(time[2]));
}

function secondsUntil(deadline, now) {
    var ms = deadline.getTime() - now.getTime();
    if (isNaN(ms))
        return 0;
    return Math.max(0, Math.floor(ms / 1000));
}

// The answers reach the store as JSON text; an unreadable one reads as {}.
function parseAnswer(jsonString) {
    if (jsonString !== null && typeof jsonString === "object")
        return jsonString;
    try {
        var answer = JSON.parse(jsonString);
        return answer !== null && typeof answer === "object" ? answer : {};
    } catch (e) {
        console.log("unreadable answer:", e);
        return {};
    }
}

// The payload of an answer: its "data" member, or an empty object.
function payload(answer) {
    var data = answer.data;
    return data !== undefined && data !== null ? data : {};
}

// The rows of a list answer.
function dataRows(jsonString) {
    return asArray(parseAnswer(jsonString).data);
}
