import QtQuick 2.15
import Elements.Shell 1.0

// Records, in order, what the window calls on a page.
KorrivantoPage {
    id: probe
    pageName: "TestProbe"

    property var calls: []
    property string title: "initial"
    property bool dontreload: false

    function record(name) { calls = calls.concat([name]) }
    function initView() { record("initView") }
    function afterClose() { record("afterClose") }
    onDataLoaded: record("loadData")
}
