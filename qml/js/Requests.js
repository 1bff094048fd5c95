.pragma library
// Every request map the front end sends, one builder per request name: the
// builder is named as the request (`p`) and is the only place that map is
// written. Callers pick the worker (cm.openThreadOne / openThreadTwo /
// uploadImage) and pass what only they know; the session's ids are read from
// the store given as `store` at the moment of building.
//
// The order lists' own list requests live in their variant table
// (Elements/Orders/OrderLists.js). A test fails when two files build a map
// with the same name.

// ---- Driver state, profile and settings --------------------------------

// `row` is a row of the status cycle (statusListModel).
function set_status_driver(store, row) {
    return { p: "set_status_driver", driver_id: store.driver_id, status: row.status_number,
             statusid: row.status_id, fill: "confirmChangeStatus" };
}

function set_status_driver_first_in_station(store) {
    return { p: "set_status_driver_first_in_station", driver_id: store.driver_id, status: "5",
             statusid: "in_station", fill: "" };
}

// Asks for the phone desk's state opposite to the present one.
function set_status_calls(store) {
    return { p: "set_status_calls", driver_id: store.driver_id, status: !store.standard_on,
             fill: "confirmStandardChange" };
}

function super_standard(store) {
    return { p: "super_standard", driver_id: store.driver_id, fill: "confirmSuperStandardChange" };
}

// `fields`: the options sent (the listening switch sends only `ecoute`).
function update_driver_extra(store, fields, fill) {
    return withFields({ p: "update_driver_extra", driver_id: store.driver_id }, fields, fill);
}

function update_driver(store, fields) {
    return withFields({ p: "update_driver", driver_id: store.driver_id }, fields, "finalizeUpdateDriver");
}

function get_driver_display(store) {
    return { p: "get_driver_display", group: store.group, driver_id: store.driver_id,
             fill: "fillInterfaceOptions" };
}

// The logged-in driver (fill "fillCurrentDriver") or the one a card shows
// (fill "fillSelectDriver").
function driver(store, id, fill) {
    return { p: "driver", group: store.group, id: id, fill: fill };
}

function driver_extra(store) {
    return { p: "driver_extra", group: store.group, driver_id: store.driver_id, fill: "fillCurrentDriverExtra" };
}

// `fields`: `tofill` and `imagealt` for a document, or `image2` / `image4`.
function driver_photo(store, fields) {
    return withFields({ p: "driver_photo", driver_id: store.driver_id }, fields, "");
}

function reset_badge(store) {
    return { p: "reset_badge", driver_id: store.driver_id };
}

function logout(store) {
    return { p: "logout", driver_id: store.driver_id, fill: "validateLogout" };
}

function desktop_vcheck() {
    return { p: "desktop_vcheck", fill: "showUpdatePopup" };
}

function groups(store) {
    return { p: "groups", driver_id: store.driver_id, fill: "fillGroups" };
}

// The drivers a combobox offers: a fleet driver's group, or the partners of
// an independent driver.
function comboboxDrivers(store) {
    return store.is_driver_deb === true ? indep_invited_drivers(store) : drivers(store);
}

function drivers(store) {
    return { p: "drivers", driver_id: store.driver_id, group: store.group, fill: "filldriverListCombobox" };
}

function indep_invited_drivers(store) {
    return { p: "indep_invited_drivers", driver_id: store.driver_id, group: store.group,
             fill: "filldriverListCombobox" };
}

// The side list. The periodic refresh (`background`) shows no loader and
// opens nothing.
function get_sidebar(store, background) {
    if (background)
        return { p: "get_sidebar", driver_id: store.driver_id, group: store.group, fill: "fillDriverListOnly",
                 dontshowloader: true };
    return { p: "get_sidebar", driver_id: store.driver_id, group: store.group, fill: "filldriverListSidebar" };
}

// The place of a driver shown in the driver card.
function get_address(store, lat, lng) {
    return { p: "get_address", driver_id: store.driver_id, lat: lat, long: lng, fill: "fillSelectAddressDriver" };
}

function appel_radio(store) {
    return { p: "appel_radio", driver_id: store.driver_id, group: store.group, fill: "" };
}

// ---- Orders ---------------------------------------------------------------

// Finished ("1") or cancelled ("2") orders; no status: the server's default.
function commandes_terminees(store, status) {
    var map = { p: "commandes_terminees", driver_id: store.driver_id };
    if (status !== undefined && status !== "")
        map.status = status;
    map.fill = "fillFinishOrdersList";
    map.rows = "20";
    map.page = "1";
    return map;
}

// Moves an order to `status` (the server's code: "0" to "3", "-1" resets).
function set_status(store, orderId, status, fill) {
    return { p: "set_status", status: status, driver_id: store.driver_id, id: orderId, fill: fill };
}

// Takes an order: `p` is the accept request of the order's platform
// (accept_job, accept_karhoo, accept_ima_job, accept_france_taxi,
// accept_galacsi, accept_letaxi); IMA orders without a time send `delai`.
function acceptOrder(store, p, orderId, fill, delai) {
    var map = { p: p, order_id: orderId, id: orderId, driver_id: store.driver_id };
    if (delai !== undefined)
        map.delai = delai;
    map.fill = fill;
    return map;
}

// The closing forms of a finished order: the price, or the health-card report.
function get_price(store, orderId) {
    return { p: "get_price", id: orderId, driver_id: store.driver_id, fill: "fillPrice" };
}

function init_save_smartvitale(store, orderId) {
    return { p: "init_save_smartvitale", order_id: orderId, driver_id: store.driver_id, fill: "fillVitale" };
}

function order_details(store, orderId) {
    return { p: "order_details", id: orderId, driver_id: store.driver_id, fill: "finilizeLoadOrder" };
}

function get_history(store, orderId) {
    return { p: "get_history", id: orderId, driver_id: store.driver_id, fill: "fillHistoryOrder" };
}

// Refusing a partner's order (le.taxi, Galacsi).
function letaxi_reject(store, orderId) {
    return { p: "letaxi_reject", order_id: orderId, id: orderId, driver_id: store.driver_id,
             fill: "finalizeAddOrder" };
}

function reject_galacsi(store, orderId) {
    return { p: "reject_galacsi", order_id: orderId, id: orderId, driver_id: store.driver_id,
             fill: "finalizeAddOrder" };
}

// ---- Actions on an order (the order lists' action sheet) -------------------

function cancel_driver_order(store, orderId) {
    return { p: "cancel_driver_order", reason: "", driver_id: store.driver_id, id: orderId, fill: "" };
}

function cancel_karhoo(store, orderId, reason) {
    return { p: "cancel_karhoo", id: orderId, driver_id: store.driver_id, reason: reason, group: store.group,
             fill: "" };
}

function letaxi_cancel_job(store, orderId, reason) {
    return { p: "letaxi_cancel_job", id: orderId, driver_id: store.driver_id, reason: reason, group: store.group,
             fill: "" };
}

function transfer_job(store, orderId, newDriverId) {
    return { p: "transfer_job", id: orderId, driver_id: store.driver_id, newdriver_id: newDriverId,
             group: store.group, fill: "" };
}

function reassign_group(store, orderId, groupId) {
    return { p: "reassign_group", id: orderId, driver_id: store.driver_id, transfer_group: groupId, fill: "" };
}

// `minutes`: the delay announced to the client (5, 10, 15 or 20).
function send_late_sms(store, orderId, minutes) {
    return { p: "send_late_sms", time: Number(minutes), driver_id: store.driver_id, id: orderId, fill: "" };
}

function back_to_loop(store, orderId) {
    return { p: "back_to_loop", driver_id: store.driver_id, order_id: orderId, fill: "" };
}

// An order handed to the overflow group, or taken back from it.
function debordement_send(store, orderId) {
    return { p: "debordement_send", driver_id: store.driver_id, id: orderId, fill: "" };
}

function debordement_back(store, orderId) {
    return { p: "debordement_back", driver_id: store.driver_id, id: orderId, fill: "" };
}

function blacklist_user(store, clientId) {
    return { p: "blacklist_user", id: clientId, driver_id: store.driver_id, blacklist: 1, fill: "" };
}

function user_details(store, clientId) {
    return { p: "user_details", user_id: clientId, driver_id: store.driver_id, group: store.group,
             fill: "fillClientListAndShow" };
}

function get_jobs(store) {
    return { p: "get_jobs", driver_id: store.driver_id, fill: "fillOrderNotification" };
}

function get_jobs_debordement(store) {
    return { p: "get_jobs_debordement", driver_id: store.driver_id, fill: "fillOrderNotificationCandidate" };
}

// ---- Calls ----------------------------------------------------------------

// The first page of the calls list, or (with `id`) one call for the order form.
function get_calls(store, id) {
    if (id !== undefined)
        return { p: "get_calls", id: id, driver_id: store.driver_id, group: store.group, fill: "fillCurrentCall" };
    return { p: "get_calls", driver_id: store.driver_id, group: store.group, fill: "fillCalls", rows: "20",
             page: "1" };
}

function add_call_request(store, phone) {
    return { p: "add_call_request", client_number: phone, driver_id: store.driver_id, group: store.group,
             fill: "confirmCallRequest" };
}

function add_call_to_be_processed(store, id, name, timestamp) {
    return { p: "add_call_to_be_processed", group: store.group, driver_id: store.driver_id, id: id, name: name,
             timestamp: timestamp };
}

function set_status_raccroche(store, raccrocheId, status) {
    return { p: "set_status_raccroche", raccroche_id: raccrocheId, status: status, driver_id: store.driver_id,
             fill: "" };
}

function calls_stats(store) {
    return { p: "calls_stats", group: store.group, fill: "fillStats" };
}

// ---- Clients, addresses, accounts ----------------------------------------

function user_list(store) {
    return { p: "user_list", driver_id: store.driver_id, group: store.group, fill: "fillClientList", rows: "20",
             page: "1" };
}

function get_driver_addresses_all(store) {
    return { p: "get_driver_addresses_all", driver_id: store.driver_id, group: store.group,
             fill: "fillAddressList" };
}

function get_driver_addresses_cat(store, fill) {
    return { p: "get_driver_addresses_cat", driver_id: store.driver_id, group: store.group, fill: fill };
}

function get_driver_addresses(store, catId) {
    return { p: "get_driver_addresses", cat: catId, driver_id: store.driver_id, group: store.group,
             fill: "fillChildsAddr" };
}

function get_companies(store) {
    return { p: "get_companies", group_id: store.group, fill: "fillAccounts" };
}

// ---- Notes, invitations, invoicing, registry -----------------------------

function get_notes(store) {
    return { p: "get_notes", driver_id: store.driver_id, group: store.group, fill: "fillNotesList", rows: "20",
             page: "1" };
}

function get_indep_partners(store) {
    return { p: "get_indep_partners", driver_id: store.driver_id, group: store.group, fill: "fillInvitationsList",
             rows: "20", page: "1" };
}

function get_facturees(store) {
    return { p: "get_facturees", driver_id: store.driver_id, fill: "fillFacturationOrdersList", rows: "20",
             page: "1" };
}

function get_attente_facturation(store) {
    return { p: "get_attente_facturation", driver_id: store.driver_id, fill: "fillFacturationCnt" };
}

function letaxi_enable(store, on) {
    return { p: "letaxi_enable", driver_id: store.driver_id, status: on ? "ON" : "OFF" };
}

// ---- Customer side ----------------------------------------------------------

// The customer's bookings, or (with `orderId`) one booking for the route card
// (fill "fillToOpenMapClient" or "fillToOpenMapClientReload").
function get_prevu(store, orderId, fill) {
    if (orderId !== undefined)
        return { p: "get_prevu", order_id: orderId, user_id: store.user_id, isuser: true, fill: fill };
    return { p: "get_prevu", user_id: store.user_id, isuser: true, fill: "fillclientOrdersPrevuList" };
}

function get_termines(store) {
    return { p: "get_termines", user_id: store.user_id, isuser: true, fill: "fillclientOrdersFinishList",
             rows: "20", page: 1 };
}

function get_addresses(store) {
    return { p: "get_addresses", user_id: store.user_id, isuser: true, fill: "fillUserAddresses" };
}

function get_card(store) {
    return { p: "get_card", user_id: store.user_id, isuser: true, fill: "fillCurrentCard" };
}

// The customer record. Right after registering the account is not verified
// yet: that request says `isuser` "1" and asks for no `no_verif`.
function user(userId, justRegistered) {
    if (justRegistered)
        return { p: "user", id: userId, isuser: "1", fill: "setUserInfo" };
    return { p: "user", id: userId, no_verif: "true", isuser: true, fill: "setUserInfo" };
}

function recovery(phone) {
    return { p: "recovery", phone: phone, fill: "" };
}

// ---- Helpers ----------------------------------------------------------------

function withFields(map, fields, fill) {
    for (var key in fields)
        map[key] = fields[key];
    map.fill = fill;
    return map;
}
