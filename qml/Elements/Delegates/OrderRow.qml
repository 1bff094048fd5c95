import QtQuick 2.15
import "qrc:/Elements/Orders/OrderLogic.js" as Logic
import Style 1.0
import Elements.Controls 1.0
import Elements.Orders 1.0
import "qrc:/js/Format.js" as Format

// One order in a list: reference and date, the two places, estimate,
// observations with their links, client, payment and status, and the
// buttons that start, take or refuse it.
Rectangle {
    id: row

    required property int index
    required property string order_id
    required property string order_reference
    required property string order_date
    required property string order_from_place
    required property string order_to_place
    required property string order_estimate
    required property string order_observations
    required property string order_client_civ
    required property string order_client_firstname
    required property string order_client_lastname
    required property string order_payment_id
    required property string order_status
    required property int order_driver_id
    required property string order_type

    // The id of the order whose status change is in flight, "" when none.
    property string loadingOrderId: ""
    property bool noDispatch: false

    signal tapped()
    signal startPressed()
    signal takePressed()
    signal refusePressed()

    objectName: "orderRow_" + order_id
    width: ListView.view ? ListView.view.width : 0
    height: content.height + 24 * StyleDalven.scale
    color: StyleDalven.dark_gray
    Accessible.role: Accessible.ListItem
    Accessible.name: order_reference

    MouseArea {
        anchors.fill: parent
        onClicked: row.tapped()
    }

    Column {
        id: content
        x: 12 * StyleDalven.scale
        y: 12 * StyleDalven.scale
        width: parent.width - 24 * StyleDalven.scale
        spacing: 6 * StyleDalven.scale

        Item {
            width: parent.width
            height: reference.implicitHeight
            Text {
                id: reference
                text: row.order_reference
                color: StyleDalven.yellow
                font: StyleDalven.fontTextSmallBold
            }
            Text {
                anchors.right: parent.right
                text: row.order_date
                color: StyleDalven.light_gray
                font: StyleDalven.fontTextSmall
            }
        }
        Text {
            width: parent.width
            text: row.order_from_place
            color: StyleDalven.white
            font: StyleDalven.fontText
            elide: Text.ElideRight
        }
        DashedConnector { x: 4 * StyleDalven.scale }
        Row {
            width: parent.width
            spacing: 6 * StyleDalven.scale
            Image {
                width: 14 * StyleDalven.scale
                height: width
                source: "qrc:/images/pin-orange.png"
                asynchronous: true
                sourceSize.width: 32
                sourceSize.height: 32
            }
            Text {
                width: parent.width - 20 * StyleDalven.scale
                text: row.order_to_place
                color: StyleDalven.white
                font: StyleDalven.fontText
                elide: Text.ElideRight
            }
        }
        Text {
            visible: row.order_estimate !== ""
            text: "Estimation: " + row.order_estimate
            color: StyleDalven.light_gray
            font: StyleDalven.fontTextSmall
        }
        Text {
            objectName: "observations"
            visible: row.order_observations !== ""
            width: parent.width
            text: visible ? "Observation: " + Logic.checkLinkOrTel(row.order_observations) : ""
            textFormat: Text.StyledText
            linkColor: StyleDalven.yellow
            color: StyleDalven.light_gray
            font: StyleDalven.fontTextSmall
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            onLinkActivated: Qt.openUrlExternally(link)
        }
        Item {
            width: parent.width
            height: Math.max(client.implicitHeight, badge.height)
            Image {
                id: paymentIcon
                width: 20 * StyleDalven.scale
                height: width
                anchors.verticalCenter: parent.verticalCenter
                source: Format.getPaymentIconFromId(row.order_payment_id)
                asynchronous: true
                sourceSize.width: 48
                sourceSize.height: 48
            }
            Text {
                id: client
                anchors.left: paymentIcon.right
                anchors.leftMargin: 6 * StyleDalven.scale
                anchors.right: badge.left
                anchors.verticalCenter: parent.verticalCenter
                text: row.order_client_civ + " " + row.order_client_firstname + " " + row.order_client_lastname
                color: StyleDalven.white
                font: StyleDalven.fontTextSmall
                elide: Text.ElideRight
            }
            StatusBadge {
                id: badge
                anchors.right: parent.right
                status: row.order_status
            }
        }
        StartButton {
            objectName: "startButton"
            width: parent.width
            status: row.order_status
            payment: row.order_payment_id
            orderDriverId: row.order_driver_id
            allowMedical: true
            loading: row.loadingOrderId === row.order_id
            onStart: row.startPressed()
        }
        KorrivantoButton {
            objectName: "takeButton"
            width: parent.width
            implicitHeight: 44 * StyleDalven.scale
            visible: Logic.canTakeInList({ order_status: row.order_status, order_driver_id: row.order_driver_id,
                                           order_type: row.order_type }, row.noDispatch)
            text: "Prendre la course"
            color: StyleDalven.green
            textColor: StyleDalven.white
            onClicked: row.takePressed()
        }
        KorrivantoButton {
            objectName: "refuseButton"
            width: parent.width
            implicitHeight: 44 * StyleDalven.scale
            visible: Logic.canRefuse({ order_status: row.order_status, order_driver_id: row.order_driver_id,
                                       order_type: row.order_type })
            text: "Refuser la course"
            color: StyleDalven.red
            textColor: StyleDalven.white
            onClicked: row.refusePressed()
        }
    }
}
