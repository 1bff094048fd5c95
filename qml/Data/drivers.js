// Driver answers: the side list, the map, the combobox, the driver card and
// the logged-in driver's profile. Runs in Data's context.
.import "../js/Rows.js" as Rows
.import "../js/Models.js" as Models
.import "qrc:/js/Requests.js" as Requests
.import "qrc:/js/Events.js" as Events

// Profile members of the "driver" answer (and of "update_driver"): server
// name, currentDriver (or currentDriverCar, car: true) property, flag or text.
var driverFields = [
    { server: "firstname", prop: "driver_firstname" },
    { server: "lastname", prop: "driver_lastname" },
    { server: "email", prop: "driver_email" },
    { server: "user", prop: "driver_surname" },
    { server: "phone", prop: "driver_phone" },
    { server: "gps_precision", prop: "gps_precision" },
    { server: "societe", prop: "driver_society" },
    { server: "siege", prop: "driver_socialplace" },
    { server: "siret", prop: "driver_siret" },
    { server: "tva", prop: "driver_tva_number" },
    { server: "iban", prop: "driver_iban" },
    { server: "bic", prop: "driver_bic" },
    { server: "legal_type", prop: "driver_legal_type" },
    { server: "registration_proof", prop: "driver_registration_proof" },
    { server: "identity_proof", prop: "driver_identity_proof" },
    { server: "association", prop: "driver_association" },
    { server: "declaration", prop: "driver_declaration" },
    { server: "birthdate", prop: "driver_birthday_date" },
    { server: "address", prop: "driver_address" },
    { server: "city", prop: "driver_city" },
    { server: "zip", prop: "driver_zipcode" },
    { server: "accept_card", prop: "driver_payment_mangopay", flag: true },
    { server: "accept_assistance", prop: "driver_assistance", flag: true },
    { server: "accept_especes", prop: "driver_payment_cash", flag: true },
    { server: "accept_CB", prop: "driver_payment_credit_card", flag: true },
    { server: "accept_vitale", prop: "driver_payment_card_vitale", flag: true },
    { server: "accept_cheque", prop: "driver_payment_check", flag: true },
    { server: "accept_amex", prop: "driver_payment_american_express", flag: true },
    { server: "smartvitale", prop: "driver_account_smartvitale", flag: true },
    { server: "vitale_login", prop: "driver_account_smartvitale_username" },
    { server: "vitale_pass", prop: "driver_account_smartvitale_password" },
    { server: "urgence", prop: "driver_account_urgence", flag: true },
    { server: "accept_ameliePro", prop: "driver_account_ameli", flag: true },
    { server: "ameliePro_login", prop: "driver_account_ameli_username" },
    { server: "ameliePro_pass", prop: "driver_account_ameli_password" },
    { server: "reg", prop: "car_reg", car: true },
    { server: "car", prop: "car_name", car: true },
    { server: "max_people", prop: "car_capacity", car: true },
    { server: "vehicule_type", prop: "car_type", car: true },
    { server: "vehicule_bas", prop: "car_low", car: true, flag: true },
    { server: "vehicule_haut", prop: "car_high", car: true, flag: true },
    { server: "animaux", prop: "car_pets", car: true, flag: true },
    { server: "forfaits", prop: "car_flatrate", car: true, flag: true },
    { server: "enfant", prop: "car_minor_child", car: true, flag: true },
    { server: "PMR", prop: "car_pmr", car: true, flag: true }
];

// Notification switches of "driver_extra" and "update_driver_extra".
var extraFields = [
    { server: "appel_client", prop: "driver_notifications_client_call" },
    { server: "appel_generale", prop: "driver_notifications_general_call" },
    { server: "chauffeur_en_station", prop: "driver_notifications_driver_station" },
    { server: "super_standard", prop: "driver_notifications_driver_super_standard" },
    { server: "html_geo", prop: "driver_notifications_lost_position" },
    { server: "lecture", prop: "driver_notifications_auto_read_notifications" },
    { server: "mini_message", prop: "driver_notifications_mini_message" }
];

var interfaceSwitches = ["status", "standard", "radio", "appel", "carte", "message", "planning", "reglages",
                         "status_deployed", "standard_deployed", "radio_deployed", "appel_deployed",
                         "planning_deployed"];

function record(jsonString) {
    var data = Rows.payload(Rows.parseAnswer(jsonString));
    return Array.isArray(data) ? (data[0] || {}) : data;
}

function flag(value) {
    return value ? "1" : "0";
}

function fillSideList(model, jsonString) {
    var data = Rows.payload(Rows.parseAnswer(jsonString));
    var rows = Rows.driverListRows(data, dataCore.show_standard_bottom);
    Models.refill(model, rows);
    return data;
}

// Server wording of the statuses, when the answer carries it.
function fillStatusTexts(data) {
    var labels = data.status_labels;
    if (labels === undefined || labels === null)
        return;
    var rows = [];
    if (Array.isArray(labels)) {
        labels.forEach(function (l) { rows.push({ type: Rows.str(l.type), label: Rows.str(l.label) }); });
    } else {
        for (var type in labels)
            rows.push({ type: type, label: Rows.str(labels[type]) });
    }
    Models.refill(dataCore.driverStatusDynText, rows);
}

function fillComboRows(model, jsonString) {
    Models.refill(model, Rows.driverComboRows(Rows.dataRows(jsonString)));
}

// Map rows: the driver row with its map status code in driver_status.
function fillMapRows(model, jsonString, clear) {
    var rows = Rows.dataRows(jsonString).map(function (d) {
        return Rows.driverRow(d || {}, Rows.str(d && d.status), 0);
    });
    if (clear)
        model.clear();
    Models.appendRows(model, rows);
}

function fillNamedRows(model, jsonString, withCoordinates) {
    var rows = Rows.dataRows(jsonString).map(function (s) {
        var row = { id: Rows.str(s.id), name: Rows.str(s.name) };
        if (withCoordinates) {
            row.coordinates = Rows.asArray(s.coordinates).map(function (c) {
                return { latitude: Rows.toFloat(c.latitude), longitude: Rows.toFloat(c.longitude) };
            });
        }
        return row;
    });
    Models.refill(model, rows);
}

function fillSelectDriver(jsonString) {
    var d = record(jsonString);
    var card = dataCore.selectDriver;
    card.driver_id = Rows.str(d.id);
    card.driver_firstname = Rows.str(d.firstname);
    card.driver_lastname = Rows.str(d.lastname);
    card.driver_surname = Rows.str(d.user);
    card.driver_status = Rows.str(d.status);
    card.driver_latitude = Rows.toFloat(d.latitude);
    card.driver_longitude = Rows.toFloat(d.longitude);
    card.driver_note = Rows.str(d.note);
    card.driver_current_course = Rows.str(d.current_course);
    if (Rows.str(d.picture) !== "")
        card.driver_picture = Rows.str(d.picture);
    card.driver_last_seen_date = Rows.str(d.status_updated_at);
    card.driver_last_seen_place = "";
    card.driver_phone = Rows.str(d.phone);
    card.driver_email = Rows.str(d.email);
    cm.openThreadTwo(Requests.get_address(dataCore, card.driver_latitude, card.driver_longitude));
}

function fillSelectAddressDriver(jsonString) {
    var data = Rows.payload(Rows.parseAnswer(jsonString));
    var place = typeof data === "object" ? (data.address !== undefined ? data.address : "") : data;
    dataCore.selectDriver.driver_last_seen_place = Rows.str(place);
    dataCore.emitEvent(Events.OpenDriverPopupAfterFill);
}

function fillCurrentDriver(jsonString) {
    var d = record(jsonString);
    var driver = dataCore.currentDriver;
    if (d.id !== undefined)
        driver.driver_id = Rows.str(d.id);
    if (Rows.str(d.picture) !== "")
        driver.driver_picture = Rows.str(d.picture);
    if (Rows.str(d.car_picture) !== "")
        dataCore.currentDriverCar.car_picture_url = Rows.str(d.car_picture);
    if (d.car_id !== undefined)
        dataCore.currentDriverCar.car_id = d.car_id;
    driverFields.forEach(function (f) {
        if (d[f.server] === undefined || d[f.server] === null)
            return;
        var target = f.car ? dataCore.currentDriverCar : driver;
        target[f.prop] = f.flag ? Rows.isOne(d[f.server]) : d[f.server];
    });
}

function fillCurrentDriverExtra(jsonString) {
    var d = record(jsonString);
    extraFields.forEach(function (f) {
        if (d[f.server] !== undefined && d[f.server] !== null)
            dataCore.currentDriver[f.prop] = Rows.isOne(d[f.server]);
    });
    ["bon_transport", "bulletin_situation"].forEach(function (name) {
        if (d[name] !== undefined && d[name] !== null)
            dataCore.currentDriver[name] = Rows.str(d[name]);
    });
}

function fillInterfaceOptions(jsonString) {
    var d = record(jsonString);
    interfaceSwitches.forEach(function (name) {
        dataCore.currentDriver["interface_" + name] = Rows.isOne(d[name]);
    });
    dataCore.emitEvent(Events.RefreshVisibilityTile);
}

function updateDriver() {
    var driver = dataCore.currentDriver;
    var fields = {};
    // The password goes out only when the driver typed a new one.
    var pass = Rows.str(driver.driver_pass);
    if (pass !== "")
        fields.pass = pass;
    driverFields.forEach(function (f) {
        if (f.server === "phone" || f.server === "address")
            return;
        var value = (f.car ? dataCore.currentDriverCar : driver)[f.prop];
        fields[f.server] = f.flag ? flag(value) : Rows.str(value);
    });
    main.showLoader();
    cm.openThreadOne(Requests.update_driver(dataCore, fields));
}

function updateDriverExtra() {
    var driver = dataCore.currentDriver;
    var fields = {};
    extraFields.forEach(function (f) { fields[f.server] = flag(driver[f.prop]); });
    fields.zoom_level = dataCore.zoom_level;
    fields.css_theme = dataCore.theme;
    cm.openThreadOne(Requests.update_driver_extra(dataCore, fields, "finalizeUpdateDriver"));
}

function findDriver(model, id) {
    return Models.findRow(model, "driver_id", id);
}

function countWithStatus(status) {
    var model = dataCore.driverList;
    var n = 0;
    for (var i = 0; i < model.count; ++i) {
        if (model.get(i).driver_status === status)
            ++n;
    }
    return n;
}

function checkDuplicationBefore(drv, model, status) {
    var wanted = Rows.str(drv && (drv.id !== undefined ? drv.id : drv.driver_id));
    for (var i = 0; i < model.count; ++i) {
        var row = model.get(i);
        if (Rows.str(row.driver_id) === wanted && row.driver_status === status)
            return true;
    }
    return false;
}

// The periodic refresh: the docked list and the side list, opening nothing.
function fillDriverListOnly(jsonString) {
    var data = fillSideList(dataCore.driverListSideBar, jsonString);
    fillSideList(dataCore.driverList, jsonString);
    fillStatusTexts(data);
}

// Driver or station rows of the map, then the map fits them.
function fillMap(model, jsonString, rowsKind) {
    if (rowsKind === "stations")
        fillNamedRows(model, jsonString, false);
    else
        fillMapRows(model, jsonString, rowsKind === "drivers");
    dataCore.emitEvent(Events.FitMap);
}
