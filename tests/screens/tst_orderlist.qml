import QtQuick 2.15
import QtTest 1.2
import KorrivantoTest 1.0

WindowTestCase {
    name: "OrderList"
    windowProperties: ({ width: 420, height: 800 })
    signedInDriver: true

    function openList(tab) {
        window.displayTab(tab || "planning")
        var page = tabPage()
        tryVerify(function () { return cm.requests.length > 0 })
        return page
    }

    function fillRows(fill, count, extra) {
        var rows = []
        for (var i = 1; i <= count; ++i)
            rows.push(orderElement(i, extra))
        answer(fill, rows)
    }

    function test_tabs_send_their_request_data() {
        return [
            { tag: "myOrders", tab: "myOrders", p: "commandes_prevu", fill: "fillOrderList", paged: false },
            { tag: "incomingOrders", tab: "incomingOrders", p: "commandes_a_venir_all", fill: "fillIncomingOrdersList", paged: true },
            { tag: "allOrders", tab: "allOrders", p: "commandes_globales", fill: "fillAllOrdersList", paged: true, when: "3" }
        ]
    }

    function test_tabs_send_their_request(data) {
        var page = openList()
        compare(page.pageName, "orderList")
        cm.reset()
        tap(item("tab_" + data.tab, page))
        var sent = requests(data.p)
        compare(sent.length, 1)
        var map = sent[0]
        compare(map.fill, data.fill)
        compare(map.driver_id, "7")
        for (var key of ["payment", "accepted", "sector", "start", "end", "order_id"])
            verify(map[key] !== undefined, key + " is sent")
        compare(map.page, data.paged ? "1" : undefined)
        compare(map.rows, data.paged ? "20" : undefined)
        compare(map.when, data.when)
        compare(store.defaultTabOrders, data.tab)

        // The end of the list asks for the next page of 20, except on "MES COMMANDES".
        fillRows(data.fill, 25)
        var list = item("orderListView", page)
        tryCompare(list, "count", 25)
        cm.reset()
        list.positionViewAtEnd()
        list.flick(0, -4000)
        tryVerify(function () { return list.atYEnd })
        wait(50)
        if (data.paged) {
            tryVerify(function () { return requests(data.p).length === 1 })
            compare(requests(data.p)[0].page, "2")
        } else {
            compare(requests(data.p).length, 0, "MES COMMANDES is not paged")
        }
    }

    function test_reselecting_the_tab_reloads_from_page_one_without_filters() {
        store.has_sector = true
        store.fav_sector = "4"
        var page = openList()
        tap(item("tab_incomingOrders", page))
        page.currentSearchDriver = "12"
        page.currentSearchPayment = "3,5"
        page.currentSearchSector = "9"
        page.nextPage()
        cm.reset()
        tap(item("tab_incomingOrders", page))
        var map = requests("commandes_a_venir_all")[0]
        compare(map.page, "1")
        compare(map.accepted, "")
        compare(map.payment, "")
        compare(map.sector, "4", "the favourite sector comes back")
    }

    function test_filter_change_reloads_from_page_one() {
        var page = openList()
        tap(item("tab_allOrders", page))
        page.nextPage()
        cm.reset()
        var number = item("filterNumberInput", page)
        tap(item("tab_filterNumber", page))
        number.setValue("1234")
        number.accepted()
        var map = requests("commandes_globales")[0]
        compare(map.order_id, "1234")
        compare(map.page, "1")

        cm.reset()
        tap(item("tab_filterDate", page))
        var start = item("filterStartPicker", page)
        start.selectedDate = new Date(2026, 10, 3)
        start.accepted()
        map = requests("commandes_globales")[0]
        compare(map.start, "03/11/2026")
        compare(map.end, "")
        compare(map.order_id, "1234", "the other filters stay")

        // A sector chosen on the fleet tab becomes the favourite one.
        store.has_sector = true
        store.sector_change_allowed = true
        var sector = item("sectorFilter", page)
        verify(sector.visible)
        cm.reset()
        sector.currentValue = "2"
        sector.accepted()
        compare(requests("commandes_globales")[0].sector, "2")
        compare(store.fav_sector, "2")
    }

    function test_start_button_data() {
        return [
            { tag: "incoming", status: "incoming", text: "Démarrer", colour: "blue" },
            { tag: "running", status: "running", text: "Prêt pour chargement", colour: "green" },
            { tag: "ready", status: "ready", text: "Client à bord", colour: "orange" },
            { tag: "onboard", status: "onboard", text: "Course terminée", colour: "red" },
            { tag: "blocked", status: "incoming", started: true, text: "Démarrage impossible", colour: "light_gray", blocked: true },
            { tag: "medical in a row", status: "incoming", started: true, medical: true, payment: "5", text: "Démarrer", colour: "blue" },
            { tag: "medical not allowed", status: "incoming", started: true, payment: "6", text: "Démarrage impossible", colour: "light_gray", blocked: true }
        ]
    }

    function test_start_button(data) {
        store.has_started_job = data.started === true
        store.can_start_medical = data.medical === true
        var page = openList()
        fillRows("fillOrderList", 1, { status: data.status, payment: data.payment || "1" })
        var row = item("orderRow_1", page)
        var button = item("startButton", row)
        compare(button.text, data.text)
        compare(Qt.colorEqual(button.color, window.dataCore.getStyleColorTheme(data.colour)), true,
                "colour " + data.colour)
        cm.reset()
        tap(button)
        var sent = requests("set_status")
        if (data.blocked) {
            compare(sent.length, 0, "a blocked start sends nothing")
            return
        }
        compare(sent.length, 1)
        compare(sent[0].status, { incoming: "0", running: "1", ready: "2", onboard: "3" }[data.status])
        compare(sent[0].id, "1")
        compare(sent[0].fill, "changeStatusOrder")
        compare(cm.requests[cm.requests.length - 1].worker, 2)
        tryCompare(button, "text", "Chargement en cours...")
    }

    function test_start_button_hidden_on_other_drivers_and_finished_orders() {
        var page = openList()
        answer("fillOrderList", [orderElement(1, { accepted: "8" }), orderElement(2, { status: "finished" })])
        verify(!item("startButton", item("orderRow_1", page)).visible)
        verify(!item("startButton", item("orderRow_2", page)).visible)
    }

    function test_detail_view_has_no_medical_exception() {
        store.has_started_job = true
        store.can_start_medical = true
        var page = openList()
        answer("finilizeLoadOrder", [orderElement(5, { payment: "5" })])
        tryCompare(page, "currentTab", "orderDetail")
        var button = item("detailStartButton", page)
        compare(button.text, "Démarrage impossible")
    }

    // Both order maps load (on the tile-less service) and mark the order's two ends.
    function test_detail_and_map_views_show_the_route() {
        var page = openList()
        answer("fillOrderList", [orderElement(8, { status: "ready" })])
        answer("finilizeLoadOrder", [orderElement(8, { status: "ready" })])
        tryCompare(page, "currentTab", "orderDetail")
        var detailMap = item("detailMap", page)
        tryVerify(function () { return detailMap.item !== null }, 5000, "the detail view shows its map")
        compare(detailMap.item.plugin.name, "itemsoverlay")
        verify(detailMap.item.supportedMapTypes.length > 0)
        function marks(map, start, end) {
            tryVerify(function () {
                return Math.abs(map.startCoordinate.latitude - start[0]) < 1e-6
                        && Math.abs(map.startCoordinate.longitude - start[1]) < 1e-6
                        && Math.abs(map.endCoordinate.latitude - end[0]) < 1e-6
                        && Math.abs(map.endCoordinate.longitude - end[1]) < 1e-6
            }, 3000, "markers at " + start + " and " + end)
        }
        marks(detailMap.item, [48.85, 2.35], [48.72, 2.37])

        page.gotToOrderMap()
        tryCompare(page, "currentTab", "orderMap")
        var orderMap = item("orderMap", page)
        tryVerify(function () { return orderMap.item !== null }, 5000, "the map view shows its map")
        marks(orderMap.item, [48.85, 2.35], [48.72, 2.37])
    }

    function test_status_cycle_to_finished_data() {
        return [
            { tag: "cash", payment: "1", form: "" },
            { tag: "card", payment: "2", form: "" },
            { tag: "cheque", payment: "7", form: "" },
            { tag: "amex", payment: "8", form: "" },
            { tag: "invoice", payment: "3", form: "get_price" },
            { tag: "online card", payment: "4", form: "get_price" },
            { tag: "health card", payment: "5", form: "init_save_smartvitale" },
            { tag: "health card 100%", payment: "6", form: "init_save_smartvitale" }
        ]
    }

    function test_status_cycle_to_finished(data) {
        var page = openList()
        fillRows("fillOrderList", 1, { payment: data.payment })
        var row = item("orderRow_1", page)
        var statuses = ["running", "ready", "onboard", "finished"]
        for (var i = 0; i < statuses.length; ++i) {
            tap(item("startButton", row))
            // The tap alone does not move the order: the server's answer does.
            compare(store.ordersList.get(0).order_status, i === 0 ? "incoming" : statuses[i - 1])
            store.changeStatusOrder("{}")
            window.hideLoader()
            compare(store.ordersList.get(0).order_status, statuses[i])
            compare(page.currentOrder.order_status, statuses[i])
            if (i === 0)
                compare(store.has_started_job, true)
        }
        compare(requests("get_price").length, data.form === "get_price" ? 1 : 0)
        compare(requests("init_save_smartvitale").length, data.form === "init_save_smartvitale" ? 1 : 0)
        compare(requests("commandes_terminees").length, data.form === "" ? 0 : 1)
        compare(requests("get_companies").length, data.form === "" ? 0 : 1)
        tryCompare(window.getTabSelector(), "state", "closed")
        compare(window.currentPage, data.form === "" ? "Dashboard" : "OrderHistory")
    }

    function test_failed_status_change_leaves_the_order() {
        var page = openList()
        fillRows("fillOrderList", 1, {})
        var button = item("startButton", item("orderRow_1", page))
        tap(button)
        store.errorFromServer("Cette course ne vous est pas attribuée.")
        store.hideLoaders()
        compare(store.ordersList.get(0).order_status, "incoming")
        tryCompare(button, "text", "Démarrer")
        compare(item("bottomToast").shown, true)
        compare(item("bottomToast").message, "Cette course ne vous est pas attribuée.")
    }

    function test_take_by_order_type_data() {
        return [
            { tag: "internal", type: "internal", p: "accept_job" },
            { tag: "francetaxi", type: "francetaxi", p: "accept_france_taxi" },
            { tag: "galacsi", type: "galacsi", p: "accept_galacsi" },
            { tag: "karhoo", type: "karhoo", p: "accept_karhoo" },
            { tag: "letaxi", type: "letaxi", p: "accept_letaxi" },
            { tag: "ima", type: "ima", p: "accept_ima_job", delai: "0" },
            { tag: "ima without time", type: "ima", p: "accept_ima_job", notime: true, delai: "30" }
        ]
    }

    function test_take_by_order_type(data) {
        store.no_dispatch = true
        var page = openList()
        tap(item("tab_incomingOrders", page))
        answer("fillIncomingOrdersList", [orderElement(3, { accepted: "0", order_type: data.type,
                                                            job_type: data.notime ? "asap" : "" })])
        cm.reset()
        tap(item("takeButton", item("orderRow_3", page)))
        if (data.notime) {
            compare(requests(data.p).length, 0, "asks for a delay first")
            tap(item("sheetAction_30", page))
        }
        var sent = requests(data.p)
        compare(sent.length, 1)
        compare(sent[0].order_id, "3")
        compare(sent[0].fill, "validAcceptKarhoo")
        compare(sent[0].delai, data.delai)
    }

    function test_take_hidden_for_internal_orders_with_dispatch() {
        var page = openList()
        tap(item("tab_incomingOrders", page))
        answer("fillIncomingOrdersList", [orderElement(3, { accepted: "0", order_type: "internal" }),
                                          orderElement(4, { accepted: "0", order_type: "karhoo" })])
        verify(!item("takeButton", item("orderRow_3", page)).visible)
        verify(item("takeButton", item("orderRow_4", page)).visible)
    }

    function test_refuse_galacsi_asks_first() {
        var page = openList()
        tap(item("tab_incomingOrders", page))
        answer("fillIncomingOrdersList", [orderElement(3, { accepted: "0", order_type: "galacsi" }),
                                          orderElement(4, { accepted: "0", order_type: "letaxi" })])
        tap(item("refuseButton", item("orderRow_4", page)))
        compare(requests("letaxi_reject").length, 1)
        compare(requests("letaxi_reject")[0].fill, "finalizeAddOrder")
        tap(item("refuseButton", item("orderRow_3", page)))
        compare(requests("reject_galacsi").length, 0)
        var popup = item("popup")
        tryVerify(function () { return popup.visible })
        popup.confirm()
        compare(requests("reject_galacsi").length, 1)
        compare(requests("reject_galacsi")[0].order_id, "3")
    }

    function test_partner_lists_data() {
        return [
            { tag: "karhoo", tab: "planningkarhoo", page: "orderListKarhoo", p: "karhoo_jobs", fill: "fillIncomingOrdersListKarhoo", accept: "accept_karhoo" },
            { tag: "ima", tab: "planningima", page: "orderListIma", p: "get_ima_jobs", fill: "fillIncomingOrdersListIma", accept: "accept_ima_job" },
            { tag: "francetaxi", tab: "planningfranceTaxi", page: "orderListFranceTaxi", p: "get_france_taxi", fill: "fillIncomingOrdersListFranceTaxi", accept: "accept_france_taxi" },
            { tag: "letaxi", tab: "planningLetaxi", page: "orderListLeTaxi", p: "get_letaxi", fill: "fillIncomingOrdersListLeTaxi", accept: "accept_letaxi" },
            { tag: "galacsi", tab: "planningGalacsi", page: "orderListGalacsi", p: "get_galacsi", fill: "fillIncomingOrdersListGalacsi", accept: "accept_galacsi" },
            { tag: "extern", tab: "planningextern", page: "orderListExtern", p: "commandes_transferees", fill: "fillIncomingOrdersListExtern", accept: "accept_job", received: "0" }
        ]
    }

    function test_partner_lists(data) {
        store.defaultTabOrders = "incomingOrders"
        var page = openList(data.tab)
        compare(page.pageName, data.page)
        var sent = requests(data.p)
        compare(sent.length, 1)
        compare(sent[0].fill, data.fill)
        compare(sent[0].rows, "20")
        compare(sent[0].page, "1")
        compare(sent[0].received, data.received)
        compare(sent[0].payment, undefined, "partner lists have no filters")
        verify(!item("tabBarRow2", page).visible)
        compare(item("tab_allOrders", page).Accessible.name, "TOUTES")

        answer(data.fill, [orderElement(6, { accepted: "0" })])
        var list = item(data.page + "View", page)
        tryCompare(list, "count", 1)
        cm.reset()
        tap(item("takeButton", item("orderRow_6", page)))
        compare(requests(data.accept).length, 1)
        compare(requests(data.accept)[0].fill, "validAcceptKarhoo")
        compare(requests(data.accept)[0].order_id, "6")

        // From the detail view the same request, without callback.
        store.no_dispatch = true
        answer("finilizeLoadOrder", [orderElement(6, { accepted: "0" })])
        tryCompare(page, "currentTab", "orderDetail")
        cm.reset()
        tap(item("detailTakeButton", page))
        compare(requests(data.accept).length, 1)
        compare(requests(data.accept)[0].fill, "")
    }

    function test_actions_sheet() {
        store.groupDebordement = "11"
        var page = openList()
        answer("finilizeLoadOrder", [orderElement(5, {})])
        tryCompare(page, "currentTab", "orderDetail")
        tap(item("actionsButton", page))
        tap(item("sheetAction_lateSms", page))
        tap(item("sheetAction_10", page))
        var sms = requests("send_late_sms")
        compare(sms.length, 1)
        compare(sms[0].time, 10)
        compare(sms[0].id, "5")

        tap(item("actionsButton", page))
        tap(item("sheetAction_overflow", page))
        item("popup").confirm()
        compare(requests("debordement_send").length, 1)
        tryCompare(window.getTabSelector(), "state", "closed")
    }

    function test_load_order_event_opens_the_order() {
        window.changePageToOrderId("42")
        var page = tabPage()
        tryVerify(function () { return requests("commandes_prevu").length > 0 })
        answer("fillOrderList", [])
        var details = requests("order_details")
        compare(details.length, 1)
        compare(details[0].id, "42")
        compare(store.loadPrivateId, "")
        answer("finilizeLoadOrder", [orderElement(42, { obs: "Code 1234 www.example.org 06 12 34 56 78" })])
        tryCompare(page, "currentTab", "orderDetail")
        compare(item("detailReference", page).text, "AT42")
    }

    function test_finish_from_the_actions_sheet() {
        var page = openList()
        answer("fillOrderList", [orderElement(8, { status: "ready", payment: "3" })])
        answer("finilizeLoadOrder", [orderElement(8, { status: "ready", payment: "3" })])
        tryCompare(page, "currentTab", "orderDetail")
        tap(item("actionsButton", page))
        tap(item("sheetAction_finish", page))
        var sent = requests("set_status")
        compare(sent.length, 1)
        compare([sent[0].status, sent[0].id, sent[0].fill], ["3", "8", "forceFinishOrder"])
        compare(page.currentOrder.order_status, "onboard")
        compare(store.ordersList.get(0).order_status, "onboard")
        store.forceFinishOrder("{}")
        compare(store.ordersList.get(0).order_status, "finished")
        compare(requests("get_price").length, 1)
        compare(requests("get_price")[0].id, "8")
        compare(window.currentPage, "OrderHistory")
    }

    // "TOUTES" drops a number or date filter; the date fields stay blank
    // while no date filter is set.
    function test_filter_tab_all_clears_the_filters() {
        var page = openList()
        tap(item("tab_allOrders", page))
        tap(item("tab_filterDate", page))
        var startValue = item("filterStartPickerValue", page)
        compare(startValue.text, "", "no date filter, no date shown")
        compare(item("filterEndPickerValue", page).text, "")
        var start = item("filterStartPicker", page)
        start.selectedDate = new Date(2026, 10, 3)
        start.accepted()
        compare(startValue.text, store.formatDate(new Date(2026, 10, 3)))
        tap(item("tab_filterNumber", page))
        var number = item("filterNumberInput", page)
        number.setValue("1234")
        number.accepted()
        compare(requests("commandes_globales").pop().start, "03/11/2026")

        cm.reset()
        tap(item("tab_filterAll", page))
        var sent = requests("commandes_globales")
        compare(sent.length, 1, "the list reloads without the filters")
        compare([sent[0].order_id, sent[0].start, sent[0].end, sent[0].page], ["", "", "", "1"])
        compare(number.getValue(), "")
        compare(startValue.text, "")
    }

    // Without a route (routing off) the map view gives no distance or duration.
    function test_map_view_without_route_leaves_distance_blank() {
        var page = openList()
        answer("fillOrderList", [orderElement(8, { status: "ready" })])
        answer("finilizeLoadOrder", [orderElement(8, { status: "ready" })])
        tryCompare(page, "currentTab", "orderDetail")
        page.gotToOrderMap()
        var orderMap = item("orderMap", page)
        tryVerify(function () { return orderMap.item !== null }, 5000, "the map view shows its map")
        compare(item("mapDistance", page).text, "")
        compare(item("mapDuration", page).text, "")
        orderMap.item.routeReady(12400, 1500)
        compare(item("mapDistance", page).text, "12 Km")
        compare(item("mapDuration", page).text, store.formatDuration(1500))
    }
}
