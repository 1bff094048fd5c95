import QtQuick 2.15
import QtTest 1.2

// Driver answers: the side list buckets, the docked list, the map, the
// combobox, the driver card and the driver's own profile.
StoreTestCase {
    name: "Drivers"

    function driver(id, extra) {
        var d = { id: id, firstname: "Prénom" + id, lastname: "Nom" + id, user: "U" + id, latitude: "48.8",
                  longitude: 2.3, status_updated_at: "13/12 09:00", phone: "06000000" + id };
        for (var key in extra)
            d[key] = extra[key];
        return d;
    }

    // No "course" and no "medical" bucket; driver 2 twice in "libre" and once
    // in "absent".
    function sideList() {
        return {
            standard: [driver(1, { supStandard: "1" }), driver(5)],
            libre: [driver(2), driver(3), driver(2)],
            absent: [driver(2)],
            offline: [],
            assistance: [driver(4)],
            stations: [{ name: "Gare du Nord", drivers: [driver(6), driver(7)] }, { name: "Orly", drivers: [] }]
        };
    }

    function statuses(model) {
        var list = [];
        for (var i = 0; i < model.count; ++i)
            list.push(model.get(i).driver_id + ":" + model.get(i).driver_status + ":" + model.get(i).driver_order);
        return list;
    }

    function test_bucketsMissingAndDuplicate() {
        var opened = 0;
        store.emitEvent.connect(function (name) { if (name === "openDriverListAfterFill") ++opened; });
        store.driverList.append({ driver_id: "99" });
        store.filldriverListSidebar(answer(sideList()));
        compare(statuses(store.driverList), ["1:standard:0", "5:standard:0", "2:free:0", "3:free:0", "2:absent:0",
                                             "4:assistance:0", "6:Gare du Nord:0", "7:Gare du Nord:0"]);
        compare(opened, 1);
        var first = store.driverList.get(0);
        compare(first.driver_super, true);
        compare(store.driverList.get(1).driver_super, false);
        compare(first.driver_firstname, "Prénom1");
        compare(first.driver_surname, "U1");
        compare(first.driver_latitude, 48.8);
        compare(first.driver_last_seen_date, "13/12 09:00");
        compare(first.driver_phone, "060000001");
        compare(store.getDriverCountWithStatus("free"), 2);
        compare(store.getDriverCountWithStatus("in_course"), 0);
        compare(store.getDriver("4").driver_status, "assistance");
        compare(store.getDriver("404"), null);
        verify(store.checkDuplicationBefore({ id: 3 }, store.driverList, "free"));
        verify(!store.checkDuplicationBefore({ id: 3 }, store.driverList, "absent"));
    }

    function test_standardRowsAtTheBottom() {
        store.show_standard_bottom = true;
        var data = sideList();
        data.medical = [driver(8)];
        store.filldriverList(answer(data));
        compare(statuses(store.driverList), ["1:standard:97", "5:standard:97", "2:free:0", "3:free:0", "2:absent:0",
                                             "4:assistance:98", "8:medical:99", "6:Gare du Nord:0",
                                             "7:Gare du Nord:0"]);
    }

    // The periodic refresh fills the docked list and the side list, with the
    // server's wording of the statuses, and opens nothing.
    function test_refreshOnly() {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        var data = sideList();
        data.status_labels = [{ type: "free", label: "Disponible" }, { type: "standard", label: "Au standard" }];
        store.fillDriverListOnly(answer(data));
        compare(store.driverListSideBar.count, 8);
        compare(store.driverList.count, 8);
        compare(store.getStatusText("free"), "Disponible");
        compare(events, []);
        store.fillDriverListOnly(answer({ libre: [driver(2)] }));
        compare(store.driverListSideBar.count, 1);
        compare(store.driverStatusDynText.count, 2);
    }

    function test_combobox() {
        store.driverListCombobox.append({ driver_id: "old" });
        store.filldriverListCombobox(answer([driver(1), driver(2)]));
        compare(store.driverListCombobox.count, 2);
        compare(store.driverListCombobox.get(1).name, "Prénom2 - Nom2");
        compare(store.driverListCombobox.get(1).id, "2");
        store.filldriverListWithoutStatusFinalize(answer([driver(3)]));
        compare(store.driverListCombobox.count, 1);
    }

    function test_map() {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.filldriverListMap(answer([driver(1, { status: "1" }), driver(2, { status: "0" })]));
        store.filldriverListDebordement(answer([driver(3, { status: "3" })]));
        compare(store.driverListMap.count, 3);
        compare(store.getDriverMap(3).driver_status, "3");
        compare(store.getStatusMapText(store.getDriverMap(1).driver_status), "En course");
        store.fillStationsMap(answer([{ id: 1, name: "Gare" }]));
        compare(store.stationsListModel.get(0).name, "Gare");
        store.fillSectorsMap(answer([{ id: 4, name: "Nord", coordinates: [{ latitude: "48.9", longitude: 2.35 },
                                                                           { latitude: 48.95, longitude: 2.4 }] }]));
        var sector = store.sectorsListModel.get(0);
        compare(sector.id, "4");
        compare(sector.coordinates.count, 2);
        compare(sector.coordinates.get(0).latitude, 48.9);
        compare(events, ["fitMap", "fitMap", "fitMap", "loadSectors"]);
    }

    function test_driverCardChain() {
        store.driver_id = "42";
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.fillSelectDriver(answer(driver(7, { status: "in_course", note: "4.5", current_course: "AT12" })));
        compare(store.selectDriver.driver_firstname, "Prénom7");
        compare(store.selectDriver.driver_status, "in_course");
        compare(store.selectDriver.driver_note, "4.5");
        var request = cm.lastRequest();
        compare(request.p, "get_address");
        compare(request.driver_id, "42");
        compare(request.lat, 48.8);
        compare(request.long, 2.3);
        compare(request.fill, "fillSelectAddressDriver");
        compare(cm.requests[0].worker, 2);
        compare(events, []);
        store.fillSelectAddressDriver(answer("12 rue de Rivoli, Paris"));
        compare(store.selectDriver.driver_last_seen_place, "12 rue de Rivoli, Paris");
        compare(events, ["openDriverPopupAfterFill"]);
    }

    function test_currentDriverFlagsAndUpdate() {
        store.driver_id = "42";
        store.fillCurrentDriver(answer({ id: "42", firstname: "Luc", lastname: "Petit", email: "luc@example.com",
                                         siret: "123", accept_CB: "1", accept_especes: "0", accept_cheque: 1,
                                         PMR: "1", animaux: "0", reg: "AA-000-AA", car: "Zoé", max_people: "4",
                                         vehicule_type: "berline" }));
        compare(store.currentDriver.driver_firstname, "Luc");
        compare(store.currentDriver.driver_siret, "123");
        compare(store.currentDriver.driver_payment_credit_card, true);
        compare(store.currentDriver.driver_payment_cash, false);
        compare(store.currentDriver.driver_payment_check, true);
        compare(store.currentDriverCar.car_pmr, true);
        compare(store.currentDriverCar.car_reg, "AA-000-AA");
        compare(store.currentDriverCar.car_name, "Zoé");

        store.updateDriver();
        var request = cm.lastRequest();
        compare(request.p, "update_driver");
        compare(request.driver_id, "42");
        compare(request.firstname, "Luc");
        compare(request.accept_CB, "1");
        compare(request.accept_especes, "0");
        compare(request.PMR, "1");
        compare(request.animaux, "0");
        compare(request.reg, "AA-000-AA");
        compare(request.max_people, "4");
        compare(request.vehicule_type, "berline");
        compare(request.fill, "finalizeUpdateDriver");
        compare(window.names(), ["showLoader"]);
    }

    // The password goes out only when a new one was typed.
    function test_updateDriverPassword_data() {
        return [
            { tag: "none typed", typed: "", sent: false },
            { tag: "new one", typed: "n0uveau", sent: true }
        ];
    }

    function test_updateDriverPassword(data) {
        store.driver_id = "42";
        store.currentDriver.driver_pass = data.typed;
        store.updateDriver();
        var request = cm.lastRequest();
        compare(request.p, "update_driver");
        compare(request.hasOwnProperty("pass"), data.sent);
        if (data.sent)
            compare(request.pass, data.typed);
        // Sent once: a later update (the assistance switch) carries no password.
        compare(store.currentDriver.driver_pass, "");
        store.currentDriver.driver_assistance = true;
        store.updateDriver();
        request = cm.lastRequest();
        compare(request.accept_assistance, "1");
        verify(!request.hasOwnProperty("pass"));
        for (var name in request)
            verify(String(request[name]).indexOf("n0uveau") < 0, name);
    }

    function test_driverExtraAndInterface() {
        store.fillCurrentDriverExtra(answer({ appel_client: "0", lecture: "1", mini_message: "0" }));
        compare(store.currentDriver.driver_notifications_client_call, false);
        compare(store.currentDriver.driver_notifications_auto_read_notifications, true);
        compare(store.currentDriver.driver_notifications_general_call, true);
        store.zoom_level = 1.2;
        store.updateDriverExtra();
        var request = cm.lastRequest();
        compare(request.p, "update_driver_extra");
        compare(request.appel_client, "0");
        compare(request.appel_generale, "1");
        compare(request.mini_message, "0");
        compare(request.zoom_level, 1.2);

        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.fillInterfaceOptions(answer({ status: "1", radio: 1, carte: "0", planning_deployed: "1" }));
        compare(store.currentDriver.interface_status, true);
        compare(store.currentDriver.interface_radio, true);
        compare(store.currentDriver.interface_carte, false);
        compare(store.currentDriver.interface_standard, false);
        compare(store.currentDriver.interface_planning_deployed, true);
        compare(events, ["refreshVisibilityTile"]);
    }

    function test_setPropertyDriver() {
        var events = [];
        store.emitEvent.connect(function (name) { events.push(name); });
        store.setPropertyDriver("driver_identity_proof", "iVBORw0KGgo=");
        compare(store.currentDriver.driver_identity_proof, "iVBORw0KGgo=");
        compare(events, ["propertyDriverChange"]);
    }
}
