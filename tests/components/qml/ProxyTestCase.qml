import QtQuick 2.15
import QtTest 1.15

// Builds proxies over a fresh fixture from QML text and reads them back.
TestCase {
    id: testCase

    property var fixture: null

    function init() {
        fixture = Qt.createComponent("Fixture.qml").createObject(testCase)
    }

    function cleanup() {
        fixture.destroy()
    }

    // `body` is the inside of a SortFilterProxyModel over the fixture.
    function proxy(body) {
        return Qt.createQmlObject("import QtQuick 2.15; import SortFilterProxyModel 0.2;"
                                  + "SortFilterProxyModel { sourceModel: testCase.fixture; " + body + " }",
                                  testCase)
    }

    function column(model, role) {
        var values = []
        for (var row = 0; row < model.count; ++row)
            values.push(model.get(row, role))
        return values
    }
}
