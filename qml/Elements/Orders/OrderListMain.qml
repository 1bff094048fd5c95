import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0
import Elements.Delegates 1.0

// The main view of an order list: its tabs, filters and the list of orders.
Item {
    id: mainView

    property Item screen
    readonly property Item filters: filtersLoader.item

    Column {
        id: topBlock
        width: parent.width

        Item { width: 1; height: main.topMargin }

        TabRow {
            id: tabBarRow
            objectName: "tabBarRow"
            width: parent.width
            tabs: mainView.screen.config.tabs
            selectedtab: mainView.screen.selectedtab
            badgeCount: mainView.screen.store.prevu_count
            onTabClicked: mainView.screen.setTab(tab)
        }

        TabRow {
            id: tabBarRow2
            objectName: "tabBarRow2"
            visible: mainView.screen.config.filters
            width: parent.width
            small: true
            tabs: [{ id: "filterAll", label: "TOUTES" }, { id: "filterNumber", label: "PAR N°" },
                   { id: "filterDate", label: "PAR DATE" }]
            selectedtab: mainView.screen.filtertab
            onTabClicked: {
                mainView.screen.filtertab = tab
                mainView.screen.goToMain()
            }
        }

        Loader {
            id: filtersLoader
            width: parent.width
            active: mainView.screen.config.filters
            sourceComponent: OrderFilters { screen: mainView.screen }
        }
    }

    KorrivantoListView {
        id: listView
        objectName: mainView.screen.config.listName
        anchors.top: topBlock.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: mainView.screen.currentModel
        spacing: 8 * StyleDalven.scale
        cacheBuffer: 0
        reuseItems: true
        section.property: "order_date_only"
        section.delegate: Text {
            required property string section
            width: listView.width
            height: implicitHeight + 12 * StyleDalven.scale
            leftPadding: 12 * StyleDalven.scale
            verticalAlignment: Text.AlignBottom
            text: section
            color: StyleDalven.yellow
            font: StyleDalven.fontTextSmallBold
        }
        delegate: OrderRow {
            loadingOrderId: mainView.screen.currentLoadingStatus ? mainView.screen.loadingOrderId : ""
            noDispatch: mainView.screen.store.no_dispatch === true
            onTapped: mainView.screen.loadOrder(order_id)
            onStartPressed: mainView.screen.startOrder(mainView.screen.currentModel.get(index))
            onTakePressed: mainView.screen.takeOrder(mainView.screen.currentModel.get(index), true)
            onRefusePressed: mainView.screen.refuseOrder(mainView.screen.currentModel.get(index))
        }
        onEndOfListReached: mainView.screen.nextPage()

        Text {
            anchors.centerIn: parent
            visible: listView.count === 0
            text: "Aucune course"
            color: StyleDalven.light_gray
            font: StyleDalven.fontTextMedium
        }
    }
}
