import QtQuick 2.15
import Style 1.0

// The quick-order form sliding up over the window; the order form inside is
// created the first time the panel opens.
Rectangle {
    id: quickOrder

    readonly property bool opened: state === "opened"
    property bool formWanted: false

    width: parent.width
    height: parent.height
    y: opened ? 0 : parent.height
    visible: y < parent.height
    color: StyleDalven.yellow
    state: "closed"
    states: [ State { name: "closed" }, State { name: "opened" } ]
    Behavior on y { NumberAnimation { duration: StyleDalven.smallDuration; easing.type: Easing.InOutQuad } }

    function open() {
        formWanted = true
        state = "opened"
    }
    function close() { state = "closed" }

    MouseArea { anchors.fill: parent }

    Text {
        id: title
        anchors.top: parent.top
        anchors.topMargin: StyleDalven.topMargin
        anchors.left: parent.left
        anchors.leftMargin: 20 * StyleDalven.scale
        text: "PRISE DE COMMANDE RAPIDE"
        color: "black"
        font: StyleDalven.fontTextMedium
    }

    Text {
        objectName: "quickOrderClose"
        anchors.right: parent.right
        anchors.rightMargin: 20 * StyleDalven.scale
        anchors.verticalCenter: title.verticalCenter
        text: "\u2715"
        color: "black"
        font.pixelSize: 24 * StyleDalven.scale
        Accessible.role: Accessible.Button
        Accessible.name: "Fermer"
        MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: quickOrder.close() }
    }

    Loader {
        id: form
        anchors.top: title.bottom
        anchors.topMargin: 10 * StyleDalven.scale
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: quickOrder.formWanted
        source: "qrc:/Pages/OrderEdit"
        onLoaded: {
            if (item.state !== undefined)
                item.state = "quickAdd"
            item.initView()
        }
    }
}
