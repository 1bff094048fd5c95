import QtQuick 2.15
import QtTest 1.2
import "qrc:/Data"

// A test case with a fresh store per test, a stand-in main window and the
// recording `cm`. Tests use `store`, `window` and `cm`.
TestCase {
    id: testCase
    property var store: null
    readonly property alias window: main

    function answer(data, extra) {
        var a = { status: "200", data: data };
        for (var key in extra)
            a[key] = extra[key];
        return JSON.stringify(a);
    }

    function requests(p) { return cm.requestsFor(p); }

    StandInMain { id: main }
    Component {
        id: storeComponent
        Data {}
    }

    // A store of the test's own, beside the per-test one.
    function newStore() {
        var made = storeComponent.createObject(main);
        made.navigationRequested.connect(main.navigate);
        return made;
    }

    function init() {
        main.reset();
        store = newStore();
        verify(store !== null, "the store loads");
        // What the store read while it was created is not the test's business.
        cm.reset();
    }

    function cleanup() {
        if (store)
            store.destroy();
        store = null;
    }
}
