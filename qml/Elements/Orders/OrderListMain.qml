import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0
import Elements.Delegates 1.0

// The main view of an order list: its tabs, filters and the list of orders.
// It shows what it is given and raises signals; rows are passed on as the
// model's row objects.
Item {
    id: mainView

    property var config
    property var store
    property var model
    property string selectedtab: ""
    property string filtertab: ""
    // The order whose status change is in flight, "" when none.
    property string loadingOrderId: ""
    // Where the filters' pickers and choice lists open.
    property Item holder
    readonly property Item filters: filtersLoader.item

    signal tabClicked(string tab)
    signal filterTabClicked(string tab)
    signal filterChanged(string name, var value)
    signal orderTapped(string orderId)
    signal startPressed(var order)
    signal takePressed(var order)
    signal refusePressed(var order)
    signal endOfListReached()

    function showFilters(values) {
        if (filters)
            filters.showFilters(values)
    }

    Column {
        id: topBlock
        width: parent.width

        Item { width: 1; height: main.topMargin }

        TabRow {
            id: tabBarRow
            objectName: "tabBarRow"
            width: parent.width
            tabs: mainView.config.tabs
            selectedtab: mainView.selectedtab
            badgeCount: mainView.store.prevu_count
            onTabClicked: mainView.tabClicked(tab)
        }

        TabRow {
            id: tabBarRow2
            objectName: "tabBarRow2"
            visible: mainView.config.filters
            width: parent.width
            small: true
            tabs: [{ id: "filterAll", label: "TOUTES" }, { id: "filterNumber", label: "PAR N°" },
                   { id: "filterDate", label: "PAR DATE" }]
            selectedtab: mainView.filtertab
            onTabClicked: mainView.filterTabClicked(tab)
        }

        Loader {
            id: filtersLoader
            width: parent.width
            active: mainView.config.filters
            sourceComponent: OrderFilters {
                store: mainView.store
                tab: mainView.selectedtab
                filterTab: mainView.filtertab
                holder: mainView.holder
                onFilterChanged: mainView.filterChanged(name, value)
            }
        }
    }

    KorrivantoListView {
        id: listView
        objectName: mainView.config.listName
        anchors.top: topBlock.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: mainView.model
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
            loadingOrderId: mainView.loadingOrderId
            noDispatch: mainView.store.no_dispatch === true
            onTapped: mainView.orderTapped(order_id)
            onStartPressed: mainView.startPressed(mainView.model.get(index))
            onTakePressed: mainView.takePressed(mainView.model.get(index))
            onRefusePressed: mainView.refusePressed(mainView.model.get(index))
        }
        onEndOfListReached: mainView.endOfListReached()

        Text {
            anchors.centerIn: parent
            visible: listView.count === 0
            text: "Aucune course"
            color: StyleDalven.light_gray
            font: StyleDalven.fontTextMedium
        }
    }
}
