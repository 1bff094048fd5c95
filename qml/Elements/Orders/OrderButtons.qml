import QtQuick 2.15
import "OrderLogic.js" as Logic
import Style 1.0
import Elements.Controls 1.0

// The buttons under an order in the detail view (inMap false) and in the map
// view (inMap true). Each shows only while an order is loaded; a press
// raises action() with the button's name.
Column {
    id: buttons

    property var order
    property bool inMap: false
    property var store
    // A status change is in flight.
    property bool loading: false

    signal action(string name)
    readonly property bool loaded: order !== null && order !== undefined && Logic.text(order.order_id) !== ""
    readonly property bool finished: loaded && order.order_status === "finished"
    readonly property string closingForm: loaded ? Logic.closingForm(order.order_payment_id) : "none"

    spacing: 8 * StyleDalven.scale

    component ActionButton: KorrivantoButton {
        width: buttons.width
        implicitHeight: 44 * StyleDalven.scale
        color: StyleDalven.darkButton_background
        textColor: StyleDalven.darkButton_text
    }

    ActionButton {
        objectName: "returnRideButton"
        visible: buttons.loaded && !buttons.finished && !buttons.inMap
        text: "Course Retour"
        onClicked: buttons.action("returnRide")
    }
    ActionButton {
        objectName: "actionsButton"
        visible: buttons.loaded && !buttons.finished && !buttons.inMap
        text: "Actions"
        onClicked: buttons.action("actions")
    }
    ActionButton {
        objectName: "editButton"
        visible: buttons.loaded && !buttons.finished && !buttons.inMap
        text: "Modifier"
        onClicked: buttons.action("edit")
    }
    StartButton {
        objectName: buttons.inMap ? "mapStartButton" : "detailStartButton"
        width: buttons.width
        visible: buttons.loaded && !buttons.finished && own
        status: buttons.loaded ? buttons.order.order_status : ""
        payment: buttons.loaded ? buttons.order.order_payment_id : ""
        orderDriverId: buttons.loaded ? buttons.order.order_driver_id : 0
        allowMedical: false
        loading: buttons.loading
        onStart: buttons.action("start")
    }
    ActionButton {
        objectName: buttons.inMap ? "mapTakeButton" : "detailTakeButton"
        visible: buttons.loaded && Logic.canTakeInDetail(buttons.order, buttons.store.no_dispatch)
        text: "Prendre la course"
        color: StyleDalven.green
        onClicked: buttons.action("take")
    }
    ActionButton {
        objectName: "guidanceButton"
        visible: buttons.loaded && buttons.inMap
        text: "Guidage GPS"
        onClicked: buttons.action("guidance")
    }
    ActionButton {
        objectName: "mapResetButton"
        visible: buttons.loaded && buttons.inMap && !buttons.finished
        text: "Réinitialiser la course"
        onClicked: buttons.action("reset")
    }
    ActionButton {
        objectName: "historyButton"
        visible: buttons.finished && !buttons.inMap
        text: "Historique"
        onClicked: buttons.action("history")
    }
    ActionButton {
        objectName: "closingFormButton"
        visible: buttons.finished && !buttons.inMap && buttons.closingForm !== "none"
        text: buttons.closingForm === "price" ? "Prix" : "Carte vitale"
        onClicked: buttons.action("closingForm")
    }
    ActionButton {
        objectName: "duplicateButton"
        visible: buttons.finished && !buttons.inMap
        text: "Dupliquer"
        onClicked: buttons.action("duplicate")
    }
}
