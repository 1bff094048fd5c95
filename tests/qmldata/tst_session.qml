import QtQuick 2.15
import QtTest 1.2

// The session: the driver session answer step by step, the status cycle and
// the functions native code calls.
StoreTestCase {
    name: "Session"

    readonly property var themeAsset: ({
        white: "#fefefe", background_gray: "#101010", dark_gray: "#202020", light_gray: "#303030",
        blue: "#0000aa", red: "#aa0000", orange: "#aa5500", green: "#00aa00", yellow: "#aaaa00",
        purple: "#550055", gray: "#555555", grayhl: "#777777", side_bar_background: "#eeeeee",
        side_bar_driverName: "#111111", side_bar_standard: "#ffcc00", darkButton_text: "#fafafa",
        darkButton_background: "#222222"
    })

    function session(extra) {
        var d = {
            status: "Libre", timerstatus: "120", google_key: "g-key", mapbox_key: "m-key", debgroupID: "",
            standard: "on", radioStatus: "1", validate_addresses: "0", radioOnbluetooth: "off",
            radio_volume: "80", ecoute: "on", prio_standard: "off", AppelGenNum: "0102030405",
            show_voice_order_button: 1, first_in_station: "0", sidebar_FullScreen: "1", prevu_count: "3",
            theme: "2", zoom_level: "1.25", has_report: "0", theme_asset: themeAsset,
            last_call: [{ id: "1", tel_client: "0612345678" }],
            message: { unread: "4", details: "Réunion à 18h" },
            planned: { count: "2", details: { idc: 31, date: "13/12/2026", hour: "11:00", origin: "Orly" } },
            lepttaxi_taxiId: "taxi-1", lepttaxi_apiUrl: "https://registry.example.invalid", lepttaxi_apiKey: "k",
            position_update_frequency: "15", show_number: "1", call_mode: "0", accept_karhoo: "1",
            accept_ima: "0", accept_france_taxi: "1", private_jobs: "1", hide_remettre_boucle: "0",
            to_be_proposed: "1", no_dispatch: "0", has_started_job: 1, canStartMedical: "1", hasSectors: 1,
            sector_change_allowed: "1", multiSector: 0, accept_galacsi: "1", accept_letaxi: 0, enable_letaxi: "1",
            show_dispatch_calendar: 1, show_weekly_calendar: "0", dispatch_calendar_url: "https://cal.example.invalid",
            weekly_calendar_url: "", sectors: [{ id: "4", name: "Nord" }, { id: "5", name: "Sud" }],
            fav_sector: ["4", "5"], barre_fixe: "0", acceptable_job: 0, acceptable_job_deb: 0
        };
        for (var key in extra)
            d[key] = extra[key];
        return answer(d, { radioStatus: d.radioStatus });
    }

    function test_noStatusAppliesNothing() {
        store.setDriverInfo(JSON.stringify({ status: "200", data: { google_key: "x", theme: "2" } }));
        compare(store.google_key, "");
        compare(store.theme, 1);
        compare(store.dashboardInitialized, false);
        compare(cm.calls.length, 0);
        compare(window.calls.length, 0);
    }

    function test_sessionAnswer() {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.driver_id = "42";
        store.group = "7";
        store.temp_status = "absent";
        store.setDriverInfo(session({}));

        compare(store.current_status, "free");
        compare(store.statustime, 120);
        compare(store.google_key, "g-key");
        compare(store.mapbox_key, "m-key");
        compare(store.is_driver_deb, false);
        compare(store.force_show_call, false);
        compare(store.standard_on, true);
        compare(store.showRadio, true);
        compare(store.validate_addresses, false);
        compare(store.bluetooth, false);
        compare(store.radio_on, true);
        compare(store.volume, 0.8);
        compare(store.standard_listening, true);
        compare(store.standard_super, false);
        compare(store.appelgeneral, "0102030405");
        compare(store.show_voice_order_button, true);
        compare(store.first_in_station, false);
        compare(store.fullscreen_driver_sidebar, true);
        compare(store.prevu_count, 3);
        compare(store.theme, 2);
        compare(store.zoom_level, 1.25);
        compare(store.has_report, 0);
        compare(store.currentMessageCount, 4);
        compare(store.currentMessage, "Réunion à 18h");
        compare(store.currentPlanned.order_reference, "AT31");
        compare(store.currentPlanned.order_from_place, "Orly");
        compare(store.currentPlannedCount, 2);
        compare(store.taxi_id, "taxi-1");
        compare(store.api_url, "https://registry.example.invalid");
        compare(store.positionUpdateFrequency, "15");
        compare(store.show_number, true);
        compare(store.call_mode, false);
        compare(store.accept_karhoo, true);
        compare(store.accept_ima, false);
        compare(store.accept_france_taxi, true);
        compare(store.private_jobs, true);
        compare(store.can_private, true);
        compare(store.to_be_proposed, true);
        compare(store.no_dispatch, false);
        compare(store.has_started_job, true);
        compare(store.can_start_medical, true);
        compare(store.has_sector, true);
        compare(store.sector_change_allowed, true);
        compare(store.multi_sector, false);
        compare(store.showGalacsi, true);
        compare(store.showLeTaxi, false);
        compare(store.enableLeTaxi, true);
        compare(store.show_dispatch_calendar, true);
        compare(store.show_weekly_calendar, false);
        compare(store.dispatch_calendar_url, "https://cal.example.invalid");
        compare(store.sectors.count, 3);
        compare(store.sectors.get(0).id, "0");
        compare(store.sectors.get(0).name, "Aucun");
        compare(store.sectors.get(2).name, "Sud");
        compare(store.fav_sector, "4,5");
        compare(store.showDriverOnBoard, false);
        compare(store.temp_status, "");
        compare(store.dashboardInitialized, true);
        compare(events, ["refreshStateTile", "updateLeTaxi"]);

        // Last calls use this answer's right to see numbers.
        compare(store.lastCalls.count, 1);
        compare(store.lastCalls.get(0).call_client, "0612345678");
        compare(store.getLastCall().call_id, 1);

        // The call report chooser stays closed without a report to make.
        compare(window.names(), ["closeRaccroche"]);
        compare(cm.callsNamed("setVolume"), [[0.8]]);
        compare(cm.callsNamed("forceSpeaker"), [[true]]);
        compare(cm.callsNamed("startRadio").length, 1);
        compare(cm.callsNamed("initRadio").length, 1);
        compare(cm.requests.length, 0);
    }

    function test_themeColours() {
        store.setDriverInfo(session({}));
        var names = Object.keys(themeAsset);
        compare(names.length, 17);
        for (var i = 0; i < names.length; ++i)
            compare(String(store.getStyleColorTheme(names[i])), themeAsset[names[i]], names[i]);
        compare(store.getStylefontScale() > 0, true);
    }

    function test_missingThemeColourKeepsItsValue() {
        var before = String(store.getStyleColorTheme("purple"));
        store.setDriverInfo(session({ theme_asset: { blue: "#123456" } }));
        compare(String(store.getStyleColorTheme("blue")), "#123456");
        compare(String(store.getStyleColorTheme("purple")), before);
    }

    function test_callReportChooser() {
        store.setDriverInfo(session({ has_report: "318" }));
        compare(store.has_report, 318);
        compare(window.callsNamed("changePageToRaccrocheId"), [[318]]);
        compare(window.callsNamed("closeRaccroche").length, 0);
    }

    function test_overflowDriver() {
        store.group = "9";
        store.setDriverInfo(session({ debgroupID: "9", show_deb_calls: 1 }));
        compare(store.is_driver_deb, true);
        compare(store.force_show_call, true);
        store.setDriverInfo(session({ debgroupID: "9", show_deb_calls: "0" }));
        compare(store.force_show_call, false);
        store.setDriverInfo(session({ debgroupID: "8", show_deb_calls: 1 }));
        compare(store.is_driver_deb, false);
        compare(store.force_show_call, false);
    }

    function test_radio_data() {
        return [
            { tag: "radio off in the settings", settings: { radio_on: "off" }, radioStatus: "1", speaker: false, starts: 0 },
            { tag: "radio not allowed", settings: {}, radioStatus: "0", speaker: false, starts: 0 },
            { tag: "already playing", settings: {}, radioStatus: "1", speaker: true, starts: 0 },
            { tag: "starts", settings: {}, radioStatus: "1", speaker: false, starts: 1 }
        ];
    }
    function test_radio(row) {
        cm.settings = row.settings;
        cm.speakerEnabled = row.speaker;
        store.setDriverInfo(session({ radioStatus: row.radioStatus, radioOnbluetooth: "on" }));
        compare(cm.callsNamed("startRadio").length, row.starts);
        compare(cm.callsNamed("initRadio").length, row.starts);
        compare(cm.callsNamed("forceSpeaker"), [[false]]);
    }

    function test_secondAnswerKeepsSectorsAndPlayingCalls() {
        store.setDriverInfo(session({}));
        store.lastCallsPlaying = true;
        store.setDriverInfo(session({ sectors: [{ id: "6", name: "Est" }], last_call: [], message: undefined,
                                      planned: { count: "0", details: {} } }));
        compare(store.sectors.count, 3);
        compare(store.lastCalls.count, 1);
        compare(store.currentMessageCount, 0);
        compare(store.currentMessage, "");
        compare(store.currentPlannedCount, 0);
    }

    function test_dockedSideList() {
        store.driver_id = "42";
        store.group = "7";
        store.driverList.append({ driver_id: "1" });
        store.setDriverInfo(session({ barre_fixe: 1, show_standard_bottom: "1" }));
        compare(store.driverList.count, 0);
        compare(cm.requestsFor("get_sidebar"), [{ p: "get_sidebar", driver_id: "42", group: "7",
                                                  fill: "fillDriverListOnly", dontshowloader: true }]);
        compare(cm.requests[0].worker, 2);
        compare(store.showDriverOnBoard, true);
        compare(store.show_standard_bottom, true);
        // Once docked, the next answers do not ask again.
        store.setDriverInfo(session({ barre_fixe: 1 }));
        compare(cm.requestsFor("get_sidebar").length, 1);
    }

    function test_newOrderOffers_data() {
        return [
            { tag: "own offer", job: 1, deb: 0, shown: false, p: "get_jobs", fill: "fillOrderNotification", hide: false },
            { tag: "overflow offer", job: "0", deb: "1", shown: false, p: "get_jobs_debordement",
              fill: "fillOrderNotificationCandidate", hide: false },
            { tag: "both, own wins", job: "1", deb: 1, shown: false, p: "get_jobs", fill: "fillOrderNotification", hide: false },
            { tag: "offer already shown", job: 1, deb: 0, shown: true, p: "", hide: false },
            { tag: "offer withdrawn", job: 0, deb: 0, shown: true, p: "", hide: true },
            { tag: "nothing", job: 0, deb: 0, shown: false, p: "", hide: false }
        ];
    }
    function test_newOrderOffers(row) {
        store.driver_id = "42";
        store.orderNotificationShowed = row.shown;
        store.setDriverInfo(session({ acceptable_job: row.job, acceptable_job_deb: row.deb }));
        if (row.p === "") {
            compare(cm.requests.length, 0);
        } else {
            compare(cm.requests.length, 1);
            compare(cm.requests[0].worker, 1);
            compare(cm.lastRequest(), { p: row.p, driver_id: "42", fill: row.fill });
        }
        compare(window.popupCalls, row.hide ? [["hide"]] : []);
        if (row.hide)
            compare(store.orderNotificationShowed, false);
    }

    function test_nextStatusCycle() {
        var order = ["in_station", "in_course", "free", "offline", "absent"];
        store.current_status = "offline";
        store.nextStatus();
        compare(store.canReload, false);
        compare(store.temp_status, "absent");
        store.nextStatus();
        compare(store.temp_status, "in_station");
        compare(store.current_status, "offline");
        for (var i = 1; i < order.length; ++i) {
            store.nextStatus();
            compare(store.temp_status, order[i]);
        }
    }

    function test_nextStatusValidateAndConfirm() {
        store.driver_id = "42";
        store.current_status = "absent";
        store.nextStatus();
        store.nextStatusValidate();
        compare(cm.lastRequest(), { p: "set_status_driver", driver_id: "42", status: "5", statusid: "in_station",
                                    fill: "confirmChangeStatus" });
        store.confirmChangeStatus(JSON.stringify({ status: "200", request: cm.lastRequest() }));
        compare(store.canReload, true);
        compare(store.current_status, "in_station");
        compare(store.getCurrentStatus().name, "En station");
        compare(store.getIndexOfStatus("free"), 2);
    }

    function test_failedStatusChangeShowsTheConfirmedOne() {
        store.current_status = "free";
        store.nextStatus();
        store.revertChangeFromRequest(JSON.stringify({ p: "get_calls" }));
        compare(store.temp_status, "offline");
        store.revertChangeFromRequest(JSON.stringify({ p: "set_status_driver", statusid: "offline" }));
        compare(store.temp_status, "");
        compare(store.current_status, "free");
    }

    function test_setStatusFromText_data() {
        return [
            { tag: "label", text: "En station", id: "in_station" },
            { tag: "other case", text: "HORS LIGNE", id: "offline" },
            { tag: "identifier", text: "in_course", id: "in_course" },
            { tag: "unknown keeps the status", text: "Ailleurs", id: "absent" }
        ];
    }
    function test_setStatusFromText(row) {
        store.current_status = "absent";
        store.setStatusFromText(row.text);
        compare(store.current_status, row.id);
    }

    function test_setUserInfo() {
        store.setUserInfo(answer({ user_id: "9", user_login: "ana", user_firstname: "Ana", user_lastname: "Roy",
                                   user_prefix: "Mme.", user_email: "ana@example.com", user_phone: "0611",
                                   user_group: "3", user_online_cb: "1" }));
        compare(store.currentUser.user_id, "9");
        compare(store.currentUser.user_firstname, "Ana");
        compare(store.currentUser.user_prefix, "Mme.");
        compare(store.currentUser.user_online_cb, true);
        compare(store.currentUser.user_status, "standard");
    }

    function test_nativeEntryPoints() {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.setConnected(true);
        compare(store.connected, true);
        store.hideLoaders();
        store.errorHandler();
        compare(events, ["hideLoaders", "errorHandler"]);
        compare(window.names(), ["hideLoader"]);

        store.lockReload();
        store.connectivityFailure("Connection refused");
        compare(store.canReload, true);
        store.lockReload();
        store.internalServerError();
        compare(store.canReload, true);
        store.errorFromServer("Mot de passe incorrect");
        store.successFromServer("Enregistré");
        compare(window.callsNamed("showError"), [["Impossible de communiquer avec le serveur: Connection refused"],
                                                 ["Erreur interne. Merci de contacter un administrateur."],
                                                 ["Mot de passe incorrect"]]);
        compare(window.callsNamed("showSuccess"), [["Enregistré"]]);

        store.setProperty("nbrUser", "3");
        compare(store.getProperty("nbrUser"), "3");
        store.sendSmartVitaleData("{\"a\":1}");
        compare(store.datasmartvitale, "{\"a\":1}");
        store.errorSmartVitaleData("err");
        compare(events.slice(2), ["refreshSmartVitale", "errorSmartVitale"]);
    }

    function test_logout() {
        store.driver_id = "42";
        store.group = "7";
        store.user_id = "";
        store.groupDebordement = "7";
        store.dashboardInitialized = true;
        store.connected = true;
        store.logout();
        compare(cm.lastRequest(), { p: "logout", driver_id: "42", fill: "validateLogout" });
        store.validateLogout(answer({}));
        compare(cm.callsNamed("logout").length, 1);
        compare(store.driver_id, "");
        compare(store.group, "");
        compare(store.groupDebordement, "");
        compare(store.dashboardInitialized, false);
        compare(store.connected, false);
        compare(window.callsNamed("changePage"), [["Login"]]);
    }

    function test_radioControls() {
        cm.speakerEnabled = true;
        store.initRadio();
        compare(cm.callsNamed("startRadio").length, 0);
        cm.speakerEnabled = false;
        store.initRadio();
        compare(cm.callsNamed("startRadio").length, 1);
        compare(cm.callsNamed("initRadio").length, 1);

        store.forceStopTalk();
        compare(cm.callsNamed("talk").length, 0);
        cm.talking = true;
        store.forceStopTalk();
        compare(cm.callsNamed("talk"), [[false]]);
        compare(cm.callsNamed("checkAudioSession").length, 1);
    }

    function test_reloadCurrentPage_data() {
        return [
            { tag: "planning", tab: "planning", event: "changeTabOrder", deb: false, calls: false },
            { tag: "messages", tab: "messages", event: "changeTabChat", deb: true, calls: false },
            { tag: "phone", tab: "phone", event: "", deb: false, calls: true },
            { tag: "dashboard", tab: "dashboard", event: "", deb: false, calls: false }
        ];
    }
    function test_reloadCurrentPage(row) {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.driver_id = "42";
        store.group = "7";
        store.is_driver_deb = row.deb;
        store.calls.append({ call_id: 1 });
        window.currentTab = row.tab;
        store.reloadCurrentPage();
        compare(events, row.event === "" ? [] : [row.event]);
        if (row.calls) {
            compare(store.calls.count, 0);
            compare(window.names(), ["showLoader"]);
            compare(cm.requestsFor("get_calls"), [{ p: "get_calls", driver_id: "42", group: "7", fill: "fillCalls",
                                                    rows: "20", page: "1" }]);
        } else {
            compare(store.calls.count, 1);
        }
        var combo = cm.requests[cm.requests.length - 1];
        compare(combo.worker, 2);
        compare(combo.map.p, row.deb ? "indep_invited_drivers" : "drivers");
        compare(combo.map.fill, "filldriverListCombobox");
    }
}
