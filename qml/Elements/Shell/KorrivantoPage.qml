import QtQuick 2.15
import Style 1.0

// The base of every page. The main window calls initView() each time the page
// is shown, afterClose() when it is hidden, and loadData(data) when the page is
// opened with data.
Rectangle {
    id: page

    property bool fullpage: true
    property string pageName: ""
    // Room a page leaves at its bottom for the tab strip when it is not full page.
    readonly property real bottomInset: fullpage ? StyleDalven.bottomMargin
                                                 : 70 * StyleDalven.scale + StyleDalven.bottomMargin

    signal dataLoaded()

    color: StyleDalven.background_gray

    // A tap on the page outside any field takes the focus from the field.
    MouseArea {
        z: -1
        anchors.fill: parent
        onClicked: page.forceActiveFocus()
    }

    // True when main.goToPreviousPage() brought the page back (its data says
    // `dontreload`): the page shows what it showed when it was left and asks
    // for nothing.
    property bool returning: false

    // Sends the requests the page needs; initView() calls it each time the
    // page is shown, except on the way back.
    function load() {}

    function initView() {
        if (!returning)
            load()
        returning = false
    }
    function afterClose() {}

    // Copies each member of `data` onto the page property of the same name.
    // The text "undefined" is how callers say "leave it as it is".
    function loadData(data) {
        if (data !== undefined && data !== null) {
            returning = data.dontreload === true
            for (var key in data) {
                var value = data[key]
                if (value === "undefined" || !(key in page))
                    continue
                page[key] = value
            }
        }
        dataLoaded()
    }
}
