import QtQuick 2.15
import "OrderLogic.js" as Logic
import Style 1.0
import Elements.Maps 1.0
import Elements.Delegates 1.0
import "qrc:/js/Format.js" as Format

// One order in full: its call, places, passenger, driver, route, payment,
// counts, health-card papers, and what can be done with it. A tap raises
// action(): "main" (back), "passenger", "customer", "map" or a button's name
// (see OrderButtons).
Rectangle {
    id: detail

    property var order
    property var call
    property var store
    property bool loading: false
    property real originLat: 0
    property real originLon: 0
    property real destLat: 0
    property real destLon: 0

    signal action(string name)
    readonly property bool loaded: order !== null && order !== undefined && Logic.text(order.order_id) !== ""
    readonly property bool finished: loaded && order.order_status === "finished"
    readonly property bool hasCall: call !== null && call !== undefined
    property bool showCallSteps: false

    function field(name) { return loaded ? Logic.text(order[name]) : "" }

    color: StyleDalven.background_gray

    Rectangle {
        id: header
        width: parent.width
        height: 56 * StyleDalven.scale
        color: StyleDalven.dark_gray
        Image {
            id: back
            objectName: "detailBack"
            x: 12 * StyleDalven.scale
            anchors.verticalCenter: parent.verticalCenter
            width: 26 * StyleDalven.scale
            height: width
            source: "qrc:/images/chevron-left-yellow.png"
            asynchronous: true
            Accessible.role: Accessible.Button
            Accessible.name: "Retour"
            MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: detail.action("main") }
        }
        Text {
            objectName: "detailReference"
            anchors.left: back.right
            anchors.leftMargin: 12 * StyleDalven.scale
            anchors.verticalCenter: parent.verticalCenter
            text: detail.field("order_reference")
            color: StyleDalven.white
            font: StyleDalven.fontHeading22
        }
    }

    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.implicitHeight + 40 * StyleDalven.scale
        clip: true

        Column {
            id: body
            x: 16 * StyleDalven.scale
            y: 12 * StyleDalven.scale
            width: parent.width - 32 * StyleDalven.scale
            spacing: 10 * StyleDalven.scale

            Column {
                visible: detail.hasCall
                width: parent.width
                spacing: 6 * StyleDalven.scale
                Text {
                    text: detail.hasCall ? Logic.text(detail.call.call_date) + " - " + Logic.text(detail.call.call_client) : ""
                    color: StyleDalven.white
                    font: StyleDalven.fontText
                }
                Row {
                    width: parent.width
                    spacing: 8 * StyleDalven.scale
                    CallPlayer {
                        width: parent.width - eye.width - 8 * StyleDalven.scale
                        source: detail.hasCall ? Logic.text(detail.call.call_file) : ""
                    }
                    Text {
                        id: eye
                        objectName: "callStepsButton"
                        text: "\uD83D\uDC41"
                        color: StyleDalven.yellow
                        font.pixelSize: 22 * StyleDalven.scale
                        Accessible.role: Accessible.Button
                        Accessible.name: "Étapes de l'appel"
                        MouseArea { anchors.fill: parent; onClicked: detail.showCallSteps = !detail.showCallSteps }
                    }
                }
                Repeater {
                    model: detail.showCallSteps && detail.hasCall && detail.call.call_steps ? detail.call.call_steps : []
                    Text {
                        required property var modelData
                        text: Logic.text(modelData.call_step_label) + " " + Logic.text(modelData.call_step_driver)
                        color: StyleDalven.light_gray
                        font: StyleDalven.fontTextSmall
                    }
                }
            }

            Row {
                spacing: 10 * StyleDalven.scale
                Text {
                    text: detail.field("order_date")
                    color: StyleDalven.white
                    font: StyleDalven.fontTextMedium
                    anchors.verticalCenter: parent.verticalCenter
                }
                StatusBadge { objectName: "detailStatus"; status: detail.field("order_status") }
            }
            Text { width: parent.width; text: detail.field("order_from_place"); color: StyleDalven.white; font: StyleDalven.fontText; wrapMode: Text.Wrap }
            DashedConnector { x: 4 * StyleDalven.scale }
            Text { width: parent.width; text: detail.field("order_to_place"); color: StyleDalven.white; font: StyleDalven.fontText; wrapMode: Text.Wrap }

            Row {
                width: parent.width
                spacing: 8 * StyleDalven.scale
                Text {
                    objectName: "passenger"
                    width: parent.width - editClient.width - 8 * StyleDalven.scale
                    text: "Passager : " + detail.field("order_client_civ") + " " + detail.field("order_client_firstname")
                          + " " + detail.field("order_client_lastname")
                          + (detail.store.show_number === true && detail.field("order_client_phone") !== ""
                             ? " - " + detail.field("order_client_phone") : "")
                    color: StyleDalven.white
                    font: StyleDalven.fontText
                    wrapMode: Text.Wrap
                    MouseArea { anchors.fill: parent; onClicked: detail.action("passenger") }
                }
                Text {
                    id: editClient
                    objectName: "editClient"
                    text: "\u270E"
                    color: StyleDalven.yellow
                    font.pixelSize: 20 * StyleDalven.scale
                    Accessible.role: Accessible.Button
                    Accessible.name: "Fiche client"
                    MouseArea { anchors.fill: parent; onClicked: detail.action("customer") }
                }
            }
            Text {
                text: "Chauffeur : " + detail.field("order_driver_name")
                color: StyleDalven.white
                font: StyleDalven.fontText
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (detail.field("order_driver_tel") !== "")
                            Qt.openUrlExternally("tel:" + detail.field("order_driver_tel"))
                    }
                }
            }
            Text { text: "Distance : " + detail.field("order_distance") + " KM"; color: StyleDalven.white; font: StyleDalven.fontText }

            Loader {
                objectName: "detailMap"
                width: parent.width
                height: 160 * StyleDalven.scale
                active: detail.loaded && detail.visible
                sourceComponent: RouteMap {
                    gesture.enabled: false
                    originLat: detail.originLat
                    originLon: detail.originLon
                    destLat: detail.destLat
                    destLon: detail.destLon
                    Component.onCompleted: update()
                    // The map opens before the screen knows the order's ends: follow them.
                    onOriginLatChanged: Qt.callLater(update)
                    onOriginLonChanged: Qt.callLater(update)
                    onDestLatChanged: Qt.callLater(update)
                    onDestLonChanged: Qt.callLater(update)
                    MouseArea { anchors.fill: parent; onClicked: detail.action("map") }
                }
            }

            Text {
                width: parent.width
                text: "Observation : " + Logic.checkLinkOrTel(detail.field("order_observations"))
                textFormat: Text.StyledText
                linkColor: StyleDalven.yellow
                color: StyleDalven.white
                font: StyleDalven.fontText
                wrapMode: Text.Wrap
                onLinkActivated: Qt.openUrlExternally(link)
            }
            Row {
                spacing: 8 * StyleDalven.scale
                Text {
                    text: "Paiement : " + detail.store.getPayment(detail.field("order_payment_id"))
                    color: StyleDalven.white
                    font: StyleDalven.fontText
                }
                Image {
                    width: 20 * StyleDalven.scale
                    height: width
                    source: Format.getPaymentIconFromId(detail.field("order_payment_id"))
                    asynchronous: true
                }
            }
            Text { text: "Nombre de personne : " + detail.field("order_people_count"); color: StyleDalven.white; font: StyleDalven.fontText }
            Text { text: "Nombre d'enfant : " + detail.field("order_child_count"); color: StyleDalven.white; font: StyleDalven.fontText }
            Text { text: "Nombre de bagage : " + detail.field("order_luggage_count"); color: StyleDalven.white; font: StyleDalven.fontText }

            Repeater {
                model: Logic.isHealthCard(detail.field("order_payment_id"))
                       ? [{ label: "Bon de transport: ", url: detail.field("bon_de_transport") },
                          { label: "Bulletin de situation: ", url: detail.field("bulletin_situation") }] : []
                Row {
                    required property var modelData
                    spacing: 8 * StyleDalven.scale
                    Text { text: modelData.label; color: StyleDalven.white; font: StyleDalven.fontText }
                    Image {
                        width: 60 * StyleDalven.scale
                        height: width
                        fillMode: Image.PreserveAspectCrop
                        source: modelData.url
                        asynchronous: true
                        MouseArea { anchors.fill: parent; onClicked: main.showPhoto(modelData.url) }
                    }
                }
            }

            OrderButtons {
                width: parent.width
                store: detail.store
                loading: detail.loading
                onAction: detail.action(name)
                order: detail.order
                inMap: false
            }
        }
    }
}
