import QtQuick 2.15
import Style 1.0
import Elements.Overlays 1.0
import Elements.Shell 1.0

// The order lists: the driver's orders, the incoming ones and the fleet's
// (or a partner's), an order's detail and its route map side by side in a
// flickable that slides between them. `listKind` picks the list's
// differences from OrderLists.js ("" is the general list); what the list
// does lives in its controller, the views show it and raise signals.
KorrivantoPage {
    id: orderList

    property alias listKind: controller.listKind
    readonly property alias config: controller.config
    readonly property var store: main.dataCore

    property alias currentOrder: controller.currentOrder
    property alias call: controller.call
    property alias currentLoadingStatus: controller.currentLoadingStatus
    property alias currentSearchNumber: controller.currentSearchNumber
    property alias currentSearchDateDeb: controller.currentSearchDateDeb
    property alias currentSearchDateFin: controller.currentSearchDateFin
    property alias currentSearchSector: controller.currentSearchSector
    property alias currentSearchDriver: controller.currentSearchDriver
    property alias currentSearchPayment: controller.currentSearchPayment
    property alias selectedtab: controller.selectedtab
    property alias filtertab: controller.filtertab
    readonly property alias currentModel: controller.currentModel
    property alias currentTab: controller.currentTab

    pageName: config.pageName
    fullpage: false
    color: StyleDalven.background_gray

    function initView() { controller.initView() }
    function afterClose() { controller.goToMain() }
    function setTab(tab) { controller.setTab(tab) }
    function resetFilter() { controller.resetFilter() }
    function reload() { controller.reload() }
    function nextPage() { controller.nextPage() }
    function reloadWaypoint() { controller.reloadWaypoint() }
    function nextState() { controller.nextState() }
    function forceFinishOrder() { controller.forceFinishOrder() }
    function getCallValue(propertyName) { return controller.getCallValue(propertyName) }
    function goToMain() { controller.goToMain() }
    function gotToOrderDetail() { controller.gotToOrderDetail() }
    function gotToOrderMap() { controller.gotToOrderMap() }
    function showActions() { actionsSheet.show() }

    OrderListController {
        id: controller
        store: orderList.store
        window: main
        onFiltersReset: mainView.showFilters({ number: currentSearchNumber, start: currentSearchDateDeb,
                                               end: currentSearchDateFin, driver: currentSearchDriver,
                                               payment: currentSearchPayment, sector: currentSearchSector })
        onRouteChanged: mapView.update()
        onDelayAsked: delaySheet.show()
        onActionsAsked: actionsSheet.show()
        onHistoryAsked: historySheet.show()
        onChoiceAsked: actionsSheet.choose(purpose)
        onActionsDone: actionsSheet.hide()
    }

    // ---- Contents -----------------------------------------------------------

    Flickable {
        id: mainFlick
        objectName: "mainFlick"

        anchors.fill: parent
        interactive: false
        clip: true
        contentWidth: width * 2
        contentHeight: height
        contentX: controller.currentTab === "main" ? 0 : width
        Behavior on contentX { NumberAnimation { duration: StyleDalven.shortDuration; easing.type: Easing.InOutQuad } }

        OrderListMain {
            id: mainView
            width: mainFlick.width
            height: mainFlick.height
            config: controller.config
            store: orderList.store
            model: controller.currentModel
            selectedtab: controller.selectedtab
            filtertab: controller.filtertab
            loadingOrderId: controller.currentLoadingStatus ? controller.loadingOrderId : ""
            holder: orderList
            onTabClicked: controller.setTab(tab)
            onFilterTabClicked: controller.setFilterTab(tab)
            onFilterChanged: controller.setFilter(name, value)
            onOrderTapped: controller.loadOrder(orderId)
            onStartPressed: controller.startOrder(order)
            onTakePressed: controller.takeOrder(order, true)
            onRefusePressed: controller.refuseOrder(order)
            onEndOfListReached: controller.nextPage()
        }

        OrderDetailView {
            id: detailView
            objectName: "orderDetailBlock"
            x: mainFlick.width
            width: mainFlick.width
            height: mainFlick.height
            visible: controller.currentTab === "orderDetail"
            order: controller.currentOrder
            call: controller.call
            store: orderList.store
            loading: controller.currentLoadingStatus
            originLat: controller.routeOriginLat
            originLon: controller.routeOriginLon
            destLat: controller.routeDestLat
            destLon: controller.routeDestLon
            onAction: controller.orderAction(name)
        }

        OrderMapView {
            id: mapView
            objectName: "orderMapBlock"
            x: mainFlick.width
            width: mainFlick.width
            height: mainFlick.height
            visible: controller.currentTab === "orderMap"
            order: controller.currentOrder
            store: orderList.store
            loading: controller.currentLoadingStatus
            originLat: controller.routeOriginLat
            originLon: controller.routeOriginLon
            destLat: controller.routeDestLat
            destLon: controller.routeDestLon
            destination: controller.routeDestination
            onAction: controller.orderAction(name)
        }
    }

    // ---- Sheets -------------------------------------------------------------

    OrderActionsSheet {
        id: actionsSheet
        objectName: "orderActionPopup"
        store: orderList.store
        partner: controller.config.partnerTransfer
        cancelBack: controller.cancelBack
        onTriggered: controller.triggerAction(id)
        onChosen: controller.choose(purpose, value)
    }

    ActionSheet {
        id: delaySheet
        objectName: "delaySheet"
        title: "Délai"
        actions: [{ id: "15", text: "15 mins" }, { id: "30", text: "30 mins" }, { id: "45", text: "45 mins" }]
        onTriggered: controller.acceptWithDelay(id)
    }

    ActionSheet {
        id: historySheet
        objectName: "historySheet"
        title: "HISTORIQUE"
        actions: {
            var rows = []
            var model = orderList.store.orderHistory
            for (var i = 0; i < model.count; ++i)
                rows.push({ text: model.get(i).history_label, detail: model.get(i).history_date })
            return rows
        }
    }
}
