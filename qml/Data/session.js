// The driver and customer sessions: the session answer, the status cycle.
// Runs in Data's context (dataCore, main and cm are in scope).
.import "../js/Rows.js" as Rows
.import "qrc:/js/Requests.js" as Requests
.import "qrc:/js/Events.js" as Events

var themeColourNames = ["white", "background_gray", "dark_gray", "light_gray", "blue", "red",
                        "orange", "green", "yellow", "purple", "gray", "grayhl",
                        "side_bar_background", "side_bar_driverName", "side_bar_standard",
                        "darkButton_text", "darkButton_background"];

function setDriverInfo(jsonString) {
    var answer = Rows.parseAnswer(jsonString);
    var data = Rows.payload(answer);
    // Account members sit beside the envelope; the rest is in "data".
    function v(name) {
        return data[name] !== undefined ? data[name] : answer[name];
    }
    function isText1(name) { return Rows.str(v(name)) === "1"; }
    function isOn(name) { return Rows.str(v(name)) === "on"; }
    function isInt1(name) { return parseInt(v(name), 10) === 1; }

    // 1. Identity of the session.
    if (data.status === undefined || data.status === null)
        return;
    dataCore.setStatusFromText(data.status);
    dataCore.statustime = Rows.toInt(v("timerstatus"));
    if (v("google_key") !== undefined)
        dataCore.google_key = Rows.str(v("google_key"));
    if (v("mapbox_key") !== undefined)
        dataCore.mapbox_key = Rows.str(v("mapbox_key"));
    dataCore.groupDebordement = Rows.str(v("debgroupID"));

    // 2. Overflow-group drivers.
    dataCore.is_driver_deb = dataCore.groupDebordement !== ""
            && dataCore.groupDebordement === Rows.str(dataCore.group);
    dataCore.force_show_call = dataCore.is_driver_deb && isInt1("show_deb_calls");

    // 3. Switches of the standard and the radio, display preferences.
    dataCore.standard_on = isOn("standard");
    dataCore.showRadio = isText1("radioStatus");
    dataCore.validate_addresses = isText1("validate_addresses");
    dataCore.bluetooth = isOn("radioOnbluetooth");
    dataCore.radio_on = cm.getSetting("radio_on", "on") === "on";
    dataCore.volume = Rows.toFloat(v("radio_volume")) / 100;
    dataCore.standard_listening = isOn("ecoute");
    dataCore.standard_super = isOn("prio_standard");
    dataCore.appelgeneral = Rows.str(v("AppelGenNum"));
    dataCore.show_voice_order_button = isInt1("show_voice_order_button");
    dataCore.first_in_station = isInt1("first_in_station");
    dataCore.fullscreen_driver_sidebar = isInt1("sidebar_FullScreen");
    dataCore.prevu_count = Rows.toInt(v("prevu_count"));
    dataCore.theme = v("theme") !== undefined ? Rows.toInt(v("theme")) : dataCore.theme;
    dataCore.zoom_level = v("zoom_level") !== undefined ? Rows.toFloat(v("zoom_level")) : dataCore.zoom_level;
    dataCore.has_report = Rows.toInt(v("has_report"));

    // 4. A call waiting for its report.
    if (dataCore.has_report > 0)
        main.changePageToRaccrocheId(dataCore.has_report);
    else
        main.closeRaccroche();
    dataCore.emitEvent(Events.RefreshStateTile);

    // 5. Theme.
    var asset = v("theme_asset") || {};
    var colours = themeColourNames.map(function (name) { return asset[name]; });
    dataCore.applyTheme(dataCore.theme, dataCore.zoom_level, colours);

    // 6. Radio output.
    cm.setVolume(dataCore.volume);
    cm.forceSpeaker(dataCore.bluetooth === false);
    if (dataCore.showRadio && dataCore.radio_on && !cm.speakerIsEnabled())
        dataCore.initRadio();

    // 7. Last calls, unless one of them is playing. Numbers are masked by
    // this answer's right, not by the one of the previous answer.
    if (!dataCore.lastCallsPlaying) {
        dataCore.lastCalls.clear();
        dataCore.lastCalls.append(Rows.callRows(v("last_call"), isText1("show_number")));
    }

    // 8. Messages.
    var message = v("message");
    if (message && typeof message === "object") {
        dataCore.currentMessageCount = Rows.toInt(message.unread);
        dataCore.currentMessage = message.details !== undefined && message.details !== null ? message.details : "";
    } else {
        dataCore.currentMessageCount = 0;
        dataCore.currentMessage = "";
    }

    // 9. The next planned order.
    var planned = v("planned");
    var details = planned && planned.details;
    if (details && details.date !== undefined && details.hour !== undefined && details.idc !== undefined) {
        dataCore.currentPlanned = Rows.orderRow(details, { prefix: "AT" });
        dataCore.currentPlannedCount = Rows.toInt(planned.count);
    } else {
        dataCore.currentPlannedCount = 0;
    }

    // 10. Registry identity and position reporting.
    dataCore.taxi_id = Rows.str(v("lepttaxi_taxiId"));
    dataCore.api_url = Rows.str(v("lepttaxi_apiUrl"));
    dataCore.api_key = Rows.str(v("lepttaxi_apiKey"));
    if (v("position_update_frequency") !== undefined)
        dataCore.positionUpdateFrequency = v("position_update_frequency");
    console.log("positionUpdateFrequency: " + dataCore.positionUpdateFrequency);

    // 11. Rights.
    dataCore.show_number = isText1("show_number");
    dataCore.call_mode = isText1("call_mode");
    dataCore.accept_karhoo = isText1("accept_karhoo");
    dataCore.accept_ima = isText1("accept_ima");
    dataCore.accept_france_taxi = isText1("accept_france_taxi");
    dataCore.private_jobs = isText1("private_jobs");
    dataCore.hide_remettre_boucle = isText1("hide_remettre_boucle");
    dataCore.to_be_proposed = isText1("to_be_proposed");
    dataCore.no_dispatch = isText1("no_dispatch");
    dataCore.can_private = isText1("private_jobs");
    dataCore.has_started_job = isInt1("has_started_job");
    dataCore.can_start_medical = isInt1("canStartMedical");
    dataCore.has_sector = isInt1("hasSectors");
    dataCore.sector_change_allowed = isInt1("sector_change_allowed");
    dataCore.multi_sector = isInt1("multiSector");
    dataCore.showGalacsi = isInt1("accept_galacsi");
    dataCore.showLeTaxi = isInt1("accept_letaxi");
    dataCore.enableLeTaxi = isInt1("enable_letaxi");
    dataCore.show_dispatch_calendar = isInt1("show_dispatch_calendar");
    dataCore.show_weekly_calendar = isInt1("show_weekly_calendar");
    dataCore.dispatch_calendar_url = Rows.str(v("dispatch_calendar_url"));
    dataCore.weekly_calendar_url = Rows.str(v("weekly_calendar_url"));
    dataCore.emitEvent(Events.UpdateLeTaxi);

    // 12. Sectors, once per session.
    if (dataCore.has_sector && !dataCore.dashboardInitialized) {
        dataCore.sectors.clear();
        var sectorRows = [{ id: "0", name: "Aucun" }];
        Rows.asArray(v("sectors")).forEach(function (s) {
            sectorRows.push({ id: Rows.str(s.id), name: Rows.str(s.name) });
        });
        dataCore.sectors.append(sectorRows);
        var fav = v("fav_sector");
        dataCore.fav_sector = Array.isArray(fav) ? fav.join(",") : Rows.str(fav === undefined ? "0" : fav);
    }

    // 13. The side list docked on the dashboard.
    var barreFixe = isInt1("barre_fixe");
    if (!dataCore.showDriverOnBoard && barreFixe) {
        dataCore.driverList.clear();
        cm.openThreadTwo(Requests.get_sidebar(dataCore, true));
    }
    dataCore.show_standard_bottom = isInt1("show_standard_bottom");
    dataCore.showDriverOnBoard = barreFixe;

    // 14. New-order offers.
    var offerShown = dataCore.orderNotificationShowed;
    if (isInt1("acceptable_job") && !offerShown) {
        cm.openThreadOne(Requests.get_jobs(dataCore));
    } else if (isInt1("acceptable_job_deb") && !offerShown) {
        cm.openThreadOne(Requests.get_jobs_debordement(dataCore));
    } else if (Rows.toInt(v("acceptable_job")) === 0 && Rows.toInt(v("acceptable_job_deb")) === 0 && offerShown) {
        var popup = main.getNewOrderPopup();
        if (popup)
            popup.hide();
        dataCore.orderNotificationShowed = false;
    }

    // 15.
    dataCore.temp_status = "";
    dataCore.dashboardInitialized = true;
}

function setUserInfo(jsonString) {
    var data = Rows.payload(Rows.parseAnswer(jsonString));
    var user = dataCore.currentUser;
    var names = ["user_id", "user_login", "user_firstname", "user_lastname", "user_password",
                 "user_prefix", "user_email", "user_phone", "user_group"];
    names.forEach(function (name) {
        if (data[name] !== undefined && data[name] !== null)
            user[name] = data[name];
    });
    if (data.user_online_cb !== undefined)
        user.user_online_cb = Rows.isOne(data.user_online_cb);
}

function indexOfStatus(statusId) {
    var model = dataCore.statusListModel;
    for (var i = 0; i < model.count; ++i) {
        if (model.get(i).status_id === statusId)
            return i;
    }
    return -1;
}

function nextStatus() {
    dataCore.lockReload();
    var model = dataCore.statusListModel;
    var from = dataCore.temp_status !== "" ? dataCore.temp_status : dataCore.current_status;
    var index = indexOfStatus(from);
    var next = (index + 1) % model.count;
    dataCore.temp_status = model.get(next).status_id;
}

function nextStatusValidate() {
    var index = indexOfStatus(dataCore.temp_status !== "" ? dataCore.temp_status : dataCore.current_status);
    if (index < 0)
        return;
    var row = dataCore.statusListModel.get(index);
    cm.openThreadOne(Requests.set_status_driver(dataCore, row));
}

function setStatusFromText(status) {
    var wanted = Rows.str(status).toLowerCase();
    var model = dataCore.statusListModel;
    for (var i = 0; i < model.count; ++i) {
        var row = model.get(i);
        if (row.name.toLowerCase() === wanted || row.status_id === wanted) {
            dataCore.current_status = row.status_id;
            return;
        }
    }
}

// ---- Entry points native code calls (their one-line names are in Data.qml)

function reloadCurrentPage() {
    var tabSelector = main.getTabSelector();
    var tab = tabSelector ? tabSelector.getCurrentTab() : "";
    console.log("currentTab:", tab);
    if (tab === "planning") {
        dataCore.emitEvent(Events.ChangeTabOrder);
    } else if (tab === "messages") {
        dataCore.emitEvent(Events.ChangeTabChat);
    } else if (tab === "phone") {
        dataCore.calls.clear();
        main.showLoader();
        cm.openThreadOne(Requests.get_calls(dataCore));
    }
    cm.openThreadTwo(Requests.comboboxDrivers(dataCore));
}

function logoutWithoutRequest() {
    cm.logout();
    dataCore.user_id = "";
    dataCore.driver_id = "";
    dataCore.group = "";
    dataCore.groupDebordement = "";
    dataCore.dashboardInitialized = false;
    dataCore.setConnected(false);
    dataCore.navigate("changePage", "Login");
}

function initRadio() {
    if (cm.speakerIsEnabled())
        return;
    console.log("INIT RADIO");
    cm.startRadio();
    cm.initRadio();
}

function forceStopTalk() {
    if (cm.iTalk()) {
        cm.talk(false);
        cm.checkAudioSession();
    }
}

// The failed request's form can hold passwords: only its name is logged.
function revertChangeFromRequest(jsonString) {
    var request = Rows.parseAnswer(jsonString);
    console.log("request not delivered:", request.p);
    if (request.p === "set_status_driver")
        dataCore.temp_status = "";
}

// ---- Confirmed switches: the echoed request says what the server applied

function echoedRequest(jsonString) {
    dataCore.unlockReload();
    return Rows.parseAnswer(jsonString).request;
}

function confirmChangeStatus(jsonString) {
    var request = echoedRequest(jsonString);
    if (request && request.statusid !== undefined)
        dataCore.current_status = Rows.str(request.statusid);
    dataCore.temp_status = "";
}

function confirmStandardChange(jsonString) {
    var request = echoedRequest(jsonString);
    if (request && request.status !== undefined)
        dataCore.standard_on = Rows.isOne(request.status);
}

function confirmStandardListeningChange(jsonString) {
    var request = echoedRequest(jsonString);
    if (request && request.ecoute !== undefined)
        dataCore.standard_listening = Rows.isOne(request.ecoute);
}

function currentStatus() {
    var index = indexOfStatus(dataCore.current_status);
    return index >= 0 ? dataCore.statusListModel.get(index) : null;
}
