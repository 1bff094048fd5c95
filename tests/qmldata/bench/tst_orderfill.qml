import QtQuick 2.15
import QtTest 1.2
import ".."

// Filling order lists from one answer of 1 000 rows, on the main thread.
StoreTestCase {
    name: "OrderFillBenchmark"

    property string thousandRows: ""
    // Kept across the benchmark's runs (the per-test store is made anew).
    property var longStore: null

    function initTestCase() {
        var rows = [];
        for (var i = 0; i < 1000; ++i) {
            rows.push({ idc: 10000 + i, date: "13/12/2026", hour: "08:" + (i % 60), origin: "1 rue de Rivoli, Paris",
                        origin_lat: "48.8566", origin_lon: "2.3522", dest: "Aéroport d'Orly", dest_lat: "48.7262",
                        dest_lon: "2.3652", isKarhoo: i % 10 === 0 ? 1 : 0, firstname: "Jeanne", lastname: "Martin",
                        email: "j.martin@example.com", phone: "0612345678", civ: "Mme", obs: "Deux valises",
                        payment: "2", status: "incoming", deb: "0", deb_color: "", distance: "14.5",
                        accepted: "42", people: "2", children: "0", suitcase: "2", private_job: "0",
                        order_type: "internal", job_type: "asap" });
        }
        thousandRows = answer(rows);
        longStore = newStore();
        for (var page = 0; page < 9; ++page)
            longStore.fillAllOrdersList(thousandRows);
    }

    function cleanupTestCase() {
        longStore.destroy();
    }

    // The list a driver waits for: replaced whole by each answer.
    function benchmark_fillOrderList() {
        store.fillOrderList(thousandRows);
        compare(store.ordersList.count, 1000);
    }

    // A page appended to a list that already holds 9 000 rows or more: the
    // cost must not grow with what the model already holds.
    function benchmark_appendPageToLongList() {
        var before = longStore.allOrdersList.count;
        verify(before >= 9000);
        longStore.fillAllOrdersList(thousandRows);
        compare(longStore.allOrdersList.count, before + 1000);
    }

    // What the store adds to the program's start: creating it once.
    function benchmark_createStore() {
        var created = newStore();
        verify(created !== null);
        created.destroy();
    }
}
