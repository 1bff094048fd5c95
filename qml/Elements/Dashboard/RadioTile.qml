import QtQuick 2.15
import Style 1.0
import "qrc:/js/Requests.js" as Requests

// Push-to-talk on the group's radio: hold the big button to talk. Two
// timers follow the radio twice a second: the button's look and the line
// saying who talks or how many listen.
TileBase {
    id: tile

    readonly property var store: main.dataCore
    property string radioState: "normal"
    property string statusLine: ""

    objectName: "radioTile"
    title: "Radio"
    subtitle: statusLine
    iconSource: "qrc:/images/radio-off.png"
    deployed: store.currentDriver.interface_radio_deployed === true
    visible: store.currentDriver.interface_radio === true && store.showRadio === true && store.radio_on === true
             && store.is_driver_deb !== true
    onHeaderClicked: state = state === "opened" ? "closed" : "opened"

    function refreshState() {
        var users = Number(store.nbrUser)
        if (users < 0 || cm.someTalk())
            radioState = "busy"
        else if (cm.speakerIsEnabled() && cm.iTalk())
            radioState = "pressed"
        else
            radioState = "normal"
    }

    function refreshStatusLine() {
        var users = Number(store.nbrUser)
        if (cm.socketIsOnline() && cm.iTalk()) {
            cm.sendMe("guyTalk=" + store.currentDriver.driver_surname)
            statusLine = "Je parle !"
        } else if (cm.guyTalk() !== "" && cm.someTalk()) {
            statusLine = cm.guyTalk() + " parle !"
        } else if (users > 1) {
            statusLine = users + " utilisateurs connectés"
        } else if (users < 0) {
            statusLine = "Connexion en cours..."
        } else {
            statusLine = users + " utilisateur connecté"
        }
    }

    function stopTalking(reason) {
        console.log(reason)
        radioState = "normal"
        cm.talk(false)
    }

    function confirmRadioSwitch() {
        main.showPopupDetails("Confirmez vous vouloir désactiver la radio ?",
                              "La radio sera désactivée. Pour la rétablir, allez dans réglages > radio > activer la radio puis valider.",
                              "Non", "Oui", true, function () {
                                  store.radio_on = !store.radio_on
                                  cm.setSetting("radio_on", store.radio_on ? "on" : "off")
                                  cm.speaker(store.radio_on)
                                  if (!store.radio_on)
                                      main.showSuccess("La radio a été désactivé. Pour la rétablir, allez dans réglages > radio > activer la radio puis valider.")
                              }, function () {})
    }

    Timer {
        interval: 500
        repeat: true
        running: tile.visible
        triggeredOnStart: true
        onTriggered: tile.refreshState()
    }
    Timer {
        interval: 500
        repeat: true
        running: tile.visible
        triggeredOnStart: true
        onTriggered: tile.refreshStatusLine()
    }

    Column {
        width: parent.width
        spacing: 10 * StyleDalven.scale

        Image {
            id: talkButton
            objectName: "talkButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120 * StyleDalven.scale
            height: width
            asynchronous: true
            source: tile.radioState === "busy" ? "qrc:/images/radio-busy.png"
                  : tile.radioState === "pressed" ? "qrc:/images/radio-on.png" : "qrc:/images/radio-off.png"
            Accessible.role: Accessible.Button
            Accessible.name: "Parler"
            MouseArea {
                id: talkArea
                anchors.fill: parent
                onPressed: {
                    if (cm.someTalk())
                        return
                    tile.radioState = "pressed"
                    cm.talk(true)
                }
                onReleased: tile.stopTalking("onReleased")
                onExited: {
                    if (pressed)
                        tile.stopTalking("onExited")
                }
                onCanceled: tile.stopTalking("onCanceled")
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20 * StyleDalven.scale
            SwitchButton {
                objectName: "listenRadio"
                text: "Ecoute Radio"
                iconSource: tile.store.radio_on ? "qrc:/images/listen-radio-on.png" : "qrc:/images/listen-radio-off.png"
                onClicked: tile.confirmRadioSwitch()
            }
            SwitchButton {
                objectName: "generalCall"
                text: "Appel général"
                iconSource: "qrc:/images/audio-green.png"
                onClicked: {
                    Qt.openUrlExternally("tel:" + tile.store.appelgeneral)
                    cm.openThreadTwo(Requests.appel_radio(tile.store))
                }
            }
        }
    }
}
