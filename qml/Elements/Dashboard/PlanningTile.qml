import QtQuick 2.15
import "qrc:/Elements/Orders/OrderLogic.js" as Logic
import Style 1.0
import Elements.Controls 1.0
import Elements.Delegates 1.0
import "qrc:/js/Requests.js" as Requests
import "qrc:/js/Events.js" as Events
import "qrc:/js/Format.js" as Format

// The driver's next planned order, with the button that moves it through
// its statuses up to "finished".
TileBase {
    id: tile

    readonly property var store: main.dataCore
    readonly property var order: store.currentPlanned
    readonly property bool hasOrder: Number(store.currentPlannedCount) > 0 && order !== null && typeof order === "object"
    property bool loading: false
    readonly property bool blocked: hasOrder && Logic.startBlocked(order.order_status, order.order_payment_id,
                                                                   store.has_started_job, store.can_start_medical, true)

    function getText() {
        if (loading)
            return "Chargement en cours..."
        return hasOrder ? Logic.startText(order.order_status, blocked) : ""
    }
    function getColor() {
        return hasOrder ? StyleDalven[Logic.startColor(order.order_status, blocked)] : StyleDalven.blue
    }

    function start() {
        if (!hasOrder || blocked || loading || Logic.statusCode(order.order_status) === "")
            return
        loading = true
        store.currentOrder.clear()
        store.currentOrder.append(Logic.copyRow(order))
        cm.openThreadTwo(Requests.set_status(store, Logic.text(order.order_id), Logic.statusCode(order.order_status),
                                             "changeStatusOrderTile"))
    }

    function nextStateTile() {
        loading = false
        if (!hasOrder)
            return
        var o = Logic.copyRow(order)
        var from = o.order_status
        o.order_status = Logic.nextStatus(from)
        if (o.order_status === from)
            return
        store.currentPlanned = o
        console.log("ORDER STATUS: " + o.order_status)
        store.has_started_job = o.order_status !== "finished"
        if (o.order_status !== "finished")
            return
        store.currentPlannedCount = 0
        if (Logic.requestClosingForm(store, cm, o) !== "none")
            main.changePage("OrderHistory")
    }

    objectName: "planningTile"
    title: "Planning"
    subtitle: hasOrder ? Logic.text(order.order_date) + " - " + Logic.text(order.order_reference) : "Aucune course"
    iconSource: "qrc:/images/exchange-vertical-yellow.png"
    deployed: store.currentDriver.interface_planning_deployed === true
    visible: store.currentDriver.interface_planning === true
    onHeaderClicked: state = state === "opened" ? "closed" : "opened"

    Connections {
        target: tile.store
        function onEmitEvent(functionName) {
            if (functionName === Events.NextStateTile)
                tile.nextStateTile()
            else if (functionName === Events.HideLoaders || functionName === Events.ErrorHandler)
                tile.loading = false
        }
    }

    Column {
        width: parent.width
        spacing: 6 * StyleDalven.scale
        visible: tile.hasOrder

        MouseArea {
            width: parent.width
            height: details.height
            onClicked: main.changePageToOrderId(Logic.text(tile.order.order_id))
            Column {
                id: details
                width: parent.width
                spacing: 4 * StyleDalven.scale
                Text { text: tile.hasOrder ? Logic.text(tile.order.order_reference) + "  " + Logic.text(tile.order.order_date) : ""; color: StyleDalven.yellow; font: StyleDalven.fontTextSmallBold }
                Text { width: parent.width; text: tile.hasOrder ? Logic.text(tile.order.order_from_place) : ""; color: StyleDalven.white; font: StyleDalven.fontText; elide: Text.ElideRight }
                DashedConnector { x: 4 * StyleDalven.scale }
                Text { width: parent.width; text: tile.hasOrder ? Logic.text(tile.order.order_to_place) : ""; color: StyleDalven.white; font: StyleDalven.fontText; elide: Text.ElideRight }
                Row {
                    spacing: 8 * StyleDalven.scale
                    Image {
                        width: 20 * StyleDalven.scale
                        height: width
                        source: Format.getPaymentIconFromId(tile.hasOrder ? tile.order.order_payment_id : "")
                        asynchronous: true
                    }
                    Text {
                        text: tile.hasOrder ? Logic.text(tile.order.order_client_firstname) + " " + Logic.text(tile.order.order_client_lastname) : ""
                        color: StyleDalven.white
                        font: StyleDalven.fontTextSmall
                    }
                    StatusBadge { status: tile.hasOrder ? Logic.text(tile.order.order_status) : "" }
                }
            }
        }

        KorrivantoButton {
            objectName: "planningStartButton"
            width: parent.width
            implicitHeight: 44 * StyleDalven.scale
            visible: tile.hasOrder && Logic.isOwnOrder(tile.order.order_driver_id, tile.store.driver_id)
            text: tile.getText()
            color: tile.getColor()
            textColor: StyleDalven.white
            onClicked: tile.start()
        }
        KorrivantoButton {
            objectName: "planningTakeButton"
            width: parent.width
            implicitHeight: 44 * StyleDalven.scale
            visible: tile.hasOrder && Number(tile.order.order_driver_id) === 0
            text: "Prendre la course"
            color: StyleDalven.green
            textColor: StyleDalven.white
            onClicked: cm.openThreadOne(Requests.acceptOrder(tile.store, "accept_job", Logic.text(tile.order.order_id),
                                                             "validAcceptKarhoo"))
        }
    }
}
