import QtQuick 2.15
import "qrc:/Elements/Orders/OrderLogic.js" as Logic
import Style 1.0
import Elements.Delegates 1.0
import Elements.Orders 1.0
import "qrc:/js/Requests.js" as Requests

// The last call of the phone desk: who called and when, its recording, and
// what to do with it (call back, order from it, details, transfer).
TileBase {
    id: tile

    readonly property var store: main.dataCore
    readonly property var call: store.lastCalls.count > 0 ? store.getLastCall() : null
    readonly property bool hasCall: call !== null
    property bool showDetails: false

    function field(name) { return hasCall ? Logic.text(call[name]) : "" }

    function callBack() {
        if (store.show_number === true) {
            Qt.openUrlExternally("tel:" + field("call_number"))
        } else {
            main.showLoader()
            cm.openThreadOne(Requests.add_call_request(store, field("call_number")))
        }
    }

    objectName: "lastCallTile"
    title: "Dernier appel"
    subtitle: hasCall ? field("call_from") + (state === "opened" ? "\n" : " - ") + field("call_time")
                        + (field("call_status") === "missed" ? "  Appel manqué" : "")
                      : "Pas de dernier appel"
    iconSource: "qrc:/images/chat-icon-red.png"
    deployed: store.currentDriver.interface_appel_deployed === true
    visible: (store.is_driver_deb === true || store.force_show_call === true)
             && store.currentDriver.interface_appel === true
    canOpen: hasCall
    onHeaderClicked: if (hasCall) state = state === "opened" ? "closed" : "opened"

    Column {
        width: parent.width
        spacing: 8 * StyleDalven.scale
        visible: tile.hasCall

        CallPlayer {
            width: parent.width
            source: tile.field("call_file")
        }

        Row {
            spacing: 16 * StyleDalven.scale
            component Action: Text {
                property string label
                signal activated()
                color: StyleDalven.yellow
                font.pixelSize: 22 * StyleDalven.scale
                Accessible.role: Accessible.Button
                Accessible.name: label
                MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: parent.activated() }
            }
            Action {
                objectName: "callBack"
                text: "\u260E"
                label: "Appeler"
                onActivated: tile.callBack()
            }
            Action {
                objectName: "orderFromCall"
                text: "\u270E"
                label: "Commande"
                onActivated: {
                    console.log("quick order")
                    cm.openThreadOne(Requests.get_calls(tile.store, tile.field("call_id")))
                }
            }
            Action {
                objectName: "callDetails"
                text: "\uD83D\uDC41"
                label: "Détails"
                onActivated: tile.showDetails = !tile.showDetails
            }
            Action {
                objectName: "transferCall"
                text: "\u21C4"
                label: "Transférer"
                onActivated: {
                    console.log("transfer call")
                    cm.openThreadOne(Requests.add_call_to_be_processed(tile.store, tile.field("call_id"),
                                                                       tile.field("call_name"),
                                                                       tile.field("call_date")))
                }
            }
        }

        Column {
            objectName: "callDetailsBlock"
            visible: tile.showDetails
            width: parent.width
            spacing: 4 * StyleDalven.scale
            Repeater {
                model: tile.hasCall && tile.call.call_steps ? tile.call.call_steps : null
                Row {
                    required property string call_step_label
                    required property string call_step_driver
                    spacing: 8 * StyleDalven.scale
                    DashedConnector { dashes: 2 }
                    Text { text: call_step_label + "  " + call_step_driver; color: StyleDalven.white; font: StyleDalven.fontTextSmall }
                }
            }
            Text { text: "Durée de l'appel : " + tile.field("call_duration"); color: StyleDalven.white; font: StyleDalven.fontTextSmall }
            Text { text: "Temps d'attente : " + tile.field("call_waiting"); color: StyleDalven.white; font: StyleDalven.fontTextSmall }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                color: StyleDalven.white
                font: StyleDalven.fontTextSmall
                text: {
                    var listeners = tile.hasCall ? tile.call.call_driver_listening : null
                    if (!listeners || listeners.count === 0)
                        return "Nb de chauffeur(s) à l'écoute : 0 "
                    var names = []
                    for (var i = 0; i < listeners.count; ++i)
                        names.push(listeners.get(i).driver_name)
                    return "Chauffeurs à l'écoute : \n" + names.join("\n")
                }
            }
        }
    }
}
