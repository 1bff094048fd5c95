import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0
import "qrc:/js/Requests.js" as Requests

// Asks the driver what a finished call was about; the server waits for the
// answer before the next call report.
Overlay {
    id: selectRaccrocher

    property string raccrocheId: ""

    modal: true
    anchors.fill: parent
    visible: shown

    function show(rid) {
        raccrocheId = String(rid)
        state = "show"
    }

    function sendRaccroche(currentValue) {
        var store = main.dataCore
        main.showLoader()
        cm.openThreadOne(Requests.set_status_raccroche(store, raccrocheId, currentValue))
        if (currentValue === "0") {
            console.log("quick order")
            cm.openThreadOne(Requests.get_calls(store, raccrocheId))
        }
        hide()
    }

    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 40 * StyleDalven.scale
        height: column.height + 40 * StyleDalven.scale
        radius: 16 * StyleDalven.scale
        color: StyleDalven.dark_gray

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 40 * StyleDalven.scale
            spacing: 12 * StyleDalven.scale
            Text {
                width: parent.width
                text: "Compte rendu d'appel"
                color: StyleDalven.white
                font: StyleDalven.fontHeading22
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Repeater {
                model: [
                    { name: "raccrocheBooking", label: "Réservation", value: "0" },
                    { name: "raccrocheImmediate", label: "Course immédiate", value: "1" },
                    { name: "raccrocheInformation", label: "Demande de renseignement", value: "2" }
                ]
                delegate: KorrivantoButton {
                    required property var modelData
                    objectName: modelData.name
                    width: column.width
                    text: modelData.label
                    onClicked: selectRaccrocher.sendRaccroche(modelData.value)
                }
            }
        }
    }
}
