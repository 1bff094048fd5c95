import QtQuick 2.15
import Style 1.0
import "qrc:/js/Requests.js" as Requests

// The phone desk: standard on/off, super standard and listening.
TileBase {
    id: tile

    readonly property var store: main.dataCore

    function send(map) {
        store.lockReload()
        main.showLoader()
        cm.openThreadOne(map)
    }

    objectName: "standardTile"
    title: (store.standard_on ? "Standard " : "Standard off ") + (store.standard_listening ? " | En écoute" : "")
    subtitle: "Cliquez pour changer d'état"
    iconSource: store.standard_on ? "qrc:/images/ear-green.png" : "qrc:/images/ear-red.png"
    deployed: store.currentDriver.interface_standard_deployed === true
    visible: store.currentDriver.interface_standard === true && store.is_driver_deb !== true
    onHeaderClicked: state = state === "opened" ? "closed" : "opened"

    Row {
        spacing: 10 * StyleDalven.scale
        SwitchButton {
            objectName: "standardSwitch"
            text: "Standard"
            iconSource: tile.store.standard_on ? "qrc:/images/audio-green.png" : "qrc:/images/audio-red.png"
            onClicked: tile.send(Requests.set_status_calls(tile.store))
        }
        SwitchButton {
            objectName: "superSwitch"
            text: "Super"
            iconSource: tile.store.standard_super ? "qrc:/images/super-green.png" : "qrc:/images/super-red.png"
            onClicked: tile.send(Requests.super_standard(tile.store))
        }
        SwitchButton {
            objectName: "listeningSwitch"
            text: tile.store.standard_listening ? "Écoute on" : "Écoute off"
            iconSource: tile.store.standard_listening ? "qrc:/images/listening-green.png"
                                                       : "qrc:/images/listening-red.png"
            onClicked: tile.send(Requests.update_driver_extra(tile.store,
                                                              { ecoute: tile.store.standard_listening ? "off" : "on" },
                                                              "confirmStandardListeningChange"))
        }
    }
}
