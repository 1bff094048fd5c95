import QtQuick 2.15
import "OrderLogic.js" as Logic
import Style 1.0
import Elements.Controls 1.0

// Moves an order to its next status. It shows only on the driver's own
// orders that are not finished; while the change is in flight it reads
// "Chargement en cours..." and takes no tap.
KorrivantoButton {
    id: startButton

    property string status: ""
    property var payment: ""
    property var orderDriverId: 0
    // List rows let a driver with a started job start a health-card order.
    property bool allowMedical: false
    property bool loading: false
    readonly property var store: main.dataCore
    readonly property bool blocked: Logic.startBlocked(status, payment, store.has_started_job,
                                                       store.can_start_medical, allowMedical)
    readonly property bool own: Logic.isOwnOrder(orderDriverId, store.driver_id)

    signal start()

    visible: own && status !== "finished" && status !== "canceled"
    text: loading ? "Chargement en cours..." : Logic.startText(status, blocked)
    color: loading ? StyleDalven.dark_gray : StyleDalven[Logic.startColor(status, blocked)]
    textColor: StyleDalven.white
    implicitHeight: 44 * StyleDalven.scale
    onClicked: {
        if (!blocked && !loading)
            start()
    }
}
