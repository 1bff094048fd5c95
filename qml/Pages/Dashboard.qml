import QtQuick 2.15
import QtQml.Models 2.15
import Style 1.0
import Elements.Dashboard 1.0
import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The driver's home: the top bar and the tiles, which the driver reorders by
// dragging them in edit mode. The order is kept in the setting
// "dashboardListData".
KorrivantoPage {
    id: dashboardPage

    readonly property var store: main.dataCore
    readonly property var defaultTiles: [
        { sourceFile: "qrc:/Elements/Dashboard/CourseTile" },
        { sourceFile: "qrc:/Elements/Dashboard/StandardTile" },
        { sourceFile: "qrc:/Elements/Dashboard/RadioTile" },
        { sourceFile: "qrc:/Elements/Dashboard/LastCallTile" },
        { sourceFile: "qrc:/Elements/Dashboard/DriverTile" },
        { sourceFile: "qrc:/Elements/Dashboard/MessagesTile" },
        { sourceFile: "qrc:/Elements/Dashboard/PlanningTile" },
        { sourceFile: "qrc:/Elements/Dashboard/SettingsTile" }
    ]
    readonly property bool showSideList: store.showDriverOnBoard === true && store.driverListSideBar.count > 0

    pageName: "Dashboard"
    color: StyleDalven.background_gray
    border.width: 3 * StyleDalven.scale
    border.color: store.connectivityProblem ? "red" : "transparent"

    function initView() {
        cm.openThreadOne(Requests.get_driver_display(store))
        cm.openThreadOne(Requests.driver(store, store.driver_id, "fillCurrentDriver"))
        cm.openThreadTwo(Requests.driver_extra(store))
        cm.requestPhonePermission()
    }

    function initActionList() {
        var stored = cm.getSetting("dashboardListData", JSON.stringify(defaultTiles))
        var tiles = defaultTiles
        if (stored !== null && stored !== undefined && stored !== "") {
            try {
                var parsed = JSON.parse(stored)
                if (Array.isArray(parsed) && parsed.length > 0)
                    tiles = parsed
            } catch (e) {
                console.log("dashboardListData unreadable, default tiles used")
            }
        }
        for (var i = 0; i < tiles.length; ++i)
            dashboardListModel.append({ sourceFile: String(tiles[i].sourceFile) })
    }

    function resetActionList() {
        dashboardListModel.clear()
        initActionList()
    }

    function saveActionList() {
        var tiles = []
        for (var i = 0; i < visualModel.items.count; ++i)
            tiles.push({ sourceFile: visualModel.items.get(i).model.sourceFile })
        cm.setSetting("dashboardListData", JSON.stringify(tiles))
    }

    // Moves the tile at `from` to `to` and keeps the new order.
    function moveTile(from, to) {
        if (from === to || from < 0 || to < 0)
            return
        visualModel.items.move(from, to)
        saveActionList()
    }

    function toggleShowDriverList() { main.toggleShowDriverList() }
    function showDriverList() { main.showDriverList() }
    function hideDriverList() { main.hideDriverList() }

    function goToPage(page) {
        if (page === "planning") {
            store.defaultTabOrders = "myOrders"
            main.displayTab("planning")
        } else if (page === "mapdriver") {
            main.displayTab("mapdriver")
        } else if (page === "messages") {
            store.defaultTabNotifications = "messages"
            main.displayTab("messages")
        }
    }

    Component.onCompleted: initActionList()

    DashboardTopBar {
        id: topBar
        objectName: "dashboardTopBar"
        y: main.topMargin
        width: parent.width
        editMode: dashboardActionList.editMode
        onEditModeRequested: dashboardActionList.editMode = on
        onDriverListToggled: dashboardPage.toggleShowDriverList()
    }

    ListModel { id: dashboardListModel }

    DelegateModel {
        id: visualModel
        model: dashboardListModel
        delegate: DropArea {
            id: tilePlaceholder

            required property string sourceFile
            property int visualIndex: DelegateModel.itemsIndex
            readonly property bool tileShown: tileLoader.item !== null && tileLoader.item.visible

            objectName: "tilePlaceholder_" + sourceFile.split("/").pop()
            width: dashboardActionList.width
            // A hidden tile takes no room; the placeholder itself stays visible
            // so that the tile's own visibility rule decides.
            height: tileShown ? tile.height : 0

            onEntered: dashboardPage.moveTile(drag.source.visualIndex, tilePlaceholder.visualIndex)

            Item {
                id: tile
                property int visualIndex: tilePlaceholder.visualIndex
                width: tilePlaceholder.width
                height: tileLoader.item ? tileLoader.item.height + 10 * StyleDalven.scale : 0
                Drag.active: dragHandler.active
                Drag.source: tile
                Drag.hotSpot.x: 36
                Drag.hotSpot.y: 36

                Loader {
                    id: tileLoader
                    width: parent.width
                    asynchronous: true
                    source: tilePlaceholder.sourceFile
                }
                Binding {
                    target: tileLoader.item
                    property: "enableDrag"
                    value: dashboardActionList.editMode
                    when: tileLoader.item !== null
                }
                Connections {
                    target: tileLoader.item
                    ignoreUnknownSignals: true
                    function onGoToPage(page) { dashboardPage.goToPage(page) }
                }

                // The wiggle of edit mode; neighbours lean opposite ways.
                function getStep() { return tilePlaceholder.visualIndex % 2 ? 1.2 : -1.2 }
                SequentialAnimation {
                    running: dashboardActionList.editMode
                    loops: Animation.Infinite
                    alwaysRunToEnd: true
                    RotationAnimation { target: tile; to: tile.getStep(); duration: 100 }
                    RotationAnimation { target: tile; to: -tile.getStep(); duration: 200 }
                    RotationAnimation { target: tile; to: 0; duration: 100 }
                }

                DragHandler {
                    id: dragHandler
                    enabled: dashboardActionList.editMode
                    xAxis.enabled: false
                    onActiveChanged: dashboardActionList.dragging = active
                }

                states: State {
                    when: dragHandler.active
                    ParentChange { target: tile; parent: dashboardActionList }
                    PropertyChanges { target: tile; z: 10; opacity: 0.85 }
                }
            }
        }
    }

    ListView {
        id: dashboardActionList
        objectName: "dashboardActionList"

        property bool editMode: false
        property bool dragging: false

        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80 * StyleDalven.scale
        anchors.left: parent.left
        anchors.leftMargin: 10 * StyleDalven.scale
        anchors.right: dashboardPage.showSideList ? sideList.left : parent.right
        anchors.rightMargin: 10 * StyleDalven.scale
        clip: true
        maximumFlickVelocity: 2500
        interactive: !dragging
        model: visualModel
        displaced: Transition { NumberAnimation { properties: "x,y"; easing.type: Easing.OutQuad } }
    }

    DashboardDriverList {
        id: sideList
        objectName: "dashboardSideList"
        visible: dashboardPage.showSideList
        anchors.top: topBar.bottom
        anchors.bottom: dashboardActionList.bottom
        anchors.right: parent.right
        anchors.rightMargin: 6 * StyleDalven.scale
        width: visible ? 110 * StyleDalven.scale : 0
    }
}
