import QtQuick 2.15
import QtTest 1.2
import KorrivantoTest 1.0

WindowTestCase {
    name: "Dashboard"
    windowProperties: ({ width: 420, height: 800 })
    signedInDriver: true

    readonly property var defaultOrder: ["CourseTile", "StandardTile", "RadioTile", "LastCallTile", "DriverTile",
                                         "MessagesTile", "PlanningTile", "SettingsTile"]

    function dashboard() {
        return find("pageLoader_Dashboard").item
    }

    function tileOrder() {
        var list = item("dashboardActionList", dashboard())
        var names = []
        var model = list.model
        for (var i = 0; i < model.items.count; ++i)
            names.push(String(model.items.get(i).model.sourceFile).split("/").pop())
        return names
    }

    function test_default_tiles_data() {
        return [
            { tag: "missing", settings: {} },
            { tag: "empty", settings: { dashboardListData: "" } },
            { tag: "empty list", settings: { dashboardListData: "[]" } }
        ]
    }

    function test_default_tiles(data) {
        cm.settings = data.settings
        dashboard().resetActionList()
        compare(tileOrder(), defaultOrder)
    }

    function test_stored_order_and_reorder_written_back() {
        var stored = defaultOrder.slice().reverse().map(function (n) { return { sourceFile: "qrc:/Elements/Dashboard/" + n } })
        cm.settings = { dashboardListData: JSON.stringify(stored) }
        dashboard().resetActionList()
        compare(tileOrder(), defaultOrder.slice().reverse())
        dashboard().moveTile(0, 2)
        var saved = JSON.parse(cm.settings.dashboardListData).map(function (t) { return t.sourceFile.split("/").pop() })
        compare(saved, tileOrder())
        compare(saved.slice(0, 3), ["PlanningTile", "MessagesTile", "SettingsTile"])
    }

    function test_init_view_requests() {
        dashboard().initView()
        var names = cm.calls.map(function (c) { return c.name === "openThreadOne" || c.name === "openThreadTwo"
                                                ? c.name + ":" + c.args[0].p : c.name })
        compare(names, ["openThreadOne:get_driver_display", "openThreadOne:driver", "openThreadTwo:driver_extra",
                        "requestPhonePermission"])
        compare(requests("driver")[0].id, "7")
        compare(requests("driver_extra")[0].fill, "fillCurrentDriverExtra")
    }

    function test_three_quick_taps_send_one_status_change() {
        store.current_status = "free"
        var button = item("carStatusButton", dashboard())
        for (var i = 0; i < 3; ++i)
            tap(button)
        compare(store.temp_status, "in_station")
        compare(requests("set_status_driver").length, 0, "nothing is sent while tapping")
        tryVerify(function () { return requests("set_status_driver").length === 1 }, 3000)
        // free -> offline -> absent -> in_station
        var sent = requests("set_status_driver")[0]
        compare(sent.statusid, "in_station")
        compare(sent.status, "5")
        compare(sent.fill, "confirmChangeStatus")
    }

    function test_top_bar_by_driver_kind_data() {
        return [ { tag: "fleet", deb: false }, { tag: "independent", deb: true } ]
    }

    function test_top_bar_by_driver_kind(data) {
        store.is_driver_deb = data.deb
        var bar = item("dashboardTopBar", dashboard())
        for (var name of ["standardButton", "carStatusButton", "driverListButton"])
            compare(item(name, bar).visible, !data.deb, name)
        verify(item("menuButton", bar).visible)
    }

    function test_edit_mode() {
        var page = dashboard()
        var list = item("dashboardActionList", page)
        tap(item("editButton", page))
        compare(list.editMode, true)
        store.currentDriver.interface_carte = true
        var tile = item("driverTile", page)
        tryCompare(tile, "enableDrag", true)
        cm.reset()
        mouseClick(tile)
        compare(window.getTabSelector().state, "closed", "a tile does not open in edit mode")
        tap(item("editDoneButton", page))
        compare(list.editMode, false)
        compare(tile.enableDrag, false)
    }

    function test_tiles_visibility_follow_the_switches() {
        var page = dashboard()
        var tile = item("messagesTile", page)
        compare(tile.visible, false)
        store.fillInterfaceOptions(JSON.stringify({ status: "200", data: { message: "1", status_deployed: "1", status: "1" } }))
        compare(tile.visible, true)
        compare(item("courseTile", page).state, "opened")
    }

    function test_planning_tile_cycle_data() {
        return [
            { tag: "cash", payment: "1", form: "" },
            { tag: "invoice", payment: "3", form: "get_price" },
            { tag: "health card", payment: "6", form: "init_save_smartvitale" }
        ]
    }

    function test_planning_tile_cycle(data) {
        store.currentDriver.interface_planning = true
        store.currentPlanned = { order_id: "9", order_reference: "AT9", order_date: "12/12/2026 à 10:00",
                                 order_status: "incoming", order_payment_id: data.payment, order_driver_id: 7,
                                 order_from_place: "A", order_to_place: "B" }
        store.currentPlannedCount = 1
        var tile = item("planningTile", dashboard())
        tile.state = "opened"
        var button = item("planningStartButton", tile)
        var texts = ["Démarrer", "Prêt pour chargement", "Client à bord", "Course terminée"]
        for (var i = 0; i < 4; ++i) {
            compare(button.text, texts[i])
            tap(button)
            compare(button.text, "Chargement en cours...")
            compare(requests("set_status")[i].status, String(i))
            compare(requests("set_status")[i].fill, "changeStatusOrderTile")
            store.changeStatusOrderTile("{}")
        }
        compare(store.currentPlannedCount, 0)
        compare(requests("get_price").length, data.form === "get_price" ? 1 : 0)
        compare(requests("init_save_smartvitale").length, data.form === "init_save_smartvitale" ? 1 : 0)
        compare(window.currentPage, data.form === "" ? "Dashboard" : "OrderHistory")
    }

    function test_planning_tile_blocked() {
        store.currentDriver.interface_planning = true
        store.has_started_job = true
        store.currentPlanned = { order_id: "9", order_status: "incoming", order_payment_id: "1", order_driver_id: 7 }
        store.currentPlannedCount = 1
        var tile = item("planningTile", dashboard())
        tile.state = "opened"
        var button = item("planningStartButton", tile)
        compare(button.text, "Démarrage impossible")
        tap(button)
        compare(requests("set_status").length, 0)
    }

    function test_radio_tile() {
        store.currentDriver.interface_radio = true
        store.showRadio = true
        store.nbrUser = "3"
        var tile = item("radioTile", dashboard())
        tryCompare(tile, "subtitle", "3 utilisateurs connectés")
        store.nbrUser = "-1"
        tryCompare(tile, "radioState", "busy")
        tryCompare(tile, "subtitle", "Connexion en cours...")
        store.nbrUser = "1"
        tile.state = "opened"
        var talk = item("talkButton", tile)
        wait(300)
        mousePress(talk)
        compare(cm.callsNamed("talk")[0][0], true)
        cm.talking = true
        cm.speakerEnabled = true
        tryCompare(tile, "subtitle", "Je parle !")
        verify(cm.callsNamed("sendMe").length > 0)
        mouseRelease(talk)
        var talks = cm.callsNamed("talk")
        compare(talks[talks.length - 1][0], false)

        // Switching the radio off asks first, then stores it.
        tap(item("listenRadio", tile))
        compare(cm.callsNamed("speaker").length, 0)
        item("popup").confirm()
        compare(cm.settings.radio_on, "off")
        compare(cm.callsNamed("speaker")[0][0], false)
        compare(store.radio_on, false)
    }

    function test_standard_switch_in_top_bar() {
        store.standard_on = true
        tap(item("standardButton", dashboard()))
        var sent = requests("set_status_calls")
        compare(sent.length, 1)
        compare(sent[0].status, false)
        compare(sent[0].fill, "confirmStandardChange")
        compare(store.canReload, false)
    }

    function test_last_call_tile_data() {
        return [ { tag: "number hidden", show: false }, { tag: "number shown", show: true } ]
    }

    function test_last_call_tile(data) {
        store.is_driver_deb = true
        store.show_number = data.show
        store.currentDriver.interface_appel = true
        store.lastCalls.append({ call_id: 5, call_number: "0612345678", call_from: "Camille", call_time: "10:02",
                                 call_date: "2026-12-13 10:02", call_name: "appel-5.wav", call_file: "",
                                 call_status: "", call_duration: "00:45", call_waiting: "00:05",
                                 call_steps: [{ call_step_label: "Appel client : 10:02", call_step_driver: "Léa Martin" }],
                                 call_driver_listening: [{ driver_name: "Julien", driver_phone: "", driver_timestamp: "" }] })
        var tile = item("lastCallTile", dashboard())
        compare(tile.subtitle, "Camille - 10:02")
        tile.state = "opened"
        tap(item("callBack", tile))
        compare(requests("add_call_request").length, data.show ? 0 : 1)
        if (!data.show) {
            compare(requests("add_call_request")[0].client_number, "0612345678")
            compare(requests("add_call_request")[0].fill, "confirmCallRequest")
        }
        tap(item("transferCall", tile))
        var transfer = requests("add_call_to_be_processed")[0]
        compare([transfer.id, transfer.name, transfer.timestamp, transfer.group], ["5", "appel-5.wav", "2026-12-13 10:02", "3"])
        tap(item("orderFromCall", tile))
        compare(requests("get_calls")[0].id, "5")
        compare(requests("get_calls")[0].fill, "fillCurrentCall")
        tap(item("callDetails", tile))
        verify(item("callDetailsBlock", tile).visible)
    }

    function test_tiles_open_their_screens_data() {
        return [
            { tag: "driver map", tile: "driverTile", flag: "interface_carte", tab: "drivermap" },
            { tag: "messages", tile: "messagesTile", flag: "interface_message", tab: "messages", notifications: "messages" }
        ]
    }

    function test_tiles_open_their_screens(data) {
        store.currentDriver[data.flag] = true
        tap(item(data.tile, dashboard()))
        compare(window.getTabSelector().getCurrentTab(), data.tab)
        if (data.notifications)
            compare(store.defaultTabNotifications, data.notifications)
    }

    function test_fixed_driver_list() {
        var side = item("dashboardSideList", dashboard())
        compare(side.visible, false)
        store.showDriverOnBoard = true
        store.fillDriverListOnly(JSON.stringify({ status: "200", data: {
            libre: [{ id: 4, firstname: "Camille", lastname: "Durand", user: "Cam" }],
            course: [{ id: 5, firstname: "Julien", lastname: "Petit", user: "" }] } }))
        tryCompare(side, "visible", true)
        tryCompare(item("dashboardDriverList", side), "count", 2)
    }
}
