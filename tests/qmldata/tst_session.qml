import QtQuick 2.15
import QtTest 1.2

StoreTestCase {
    name: "Session"

    function test_loads() {
        compare(store.objectName, "mainData");
        compare(store.statusListModel.count, 5);
    }
}
