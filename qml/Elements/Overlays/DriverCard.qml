import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0

// One driver of the group: picture, name, note, status and last sighting.
ModalCard {
    id: root

    property var driver: ({})

    closeOnMask: true
    mask.color: "black"
    mask.shownOpacity: 0.5

    function show(record) {
        driver = {
            driver_picture: record.driver_picture, driver_firstname: record.driver_firstname,
            driver_lastname: record.driver_lastname, driver_note: record.driver_note,
            driver_status: record.driver_status, driver_current_course: record.driver_current_course,
            driver_last_seen_date: record.driver_last_seen_date,
            driver_last_seen_place: record.driver_last_seen_place, driver_phone: record.driver_phone
        }
        state = "show"
    }

    function text(name) {
        var v = driver[name]
        return v === undefined || v === null ? "" : String(v)
    }

    card.objectName: "driverCard"
    card.width: root.width - 40 * StyleDalven.scale
    card.height: column.height + 40 * StyleDalven.scale

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 40 * StyleDalven.scale
        spacing: 8 * StyleDalven.scale
        RoundedImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 80 * StyleDalven.scale
            height: width
            source: root.text("driver_picture")
        }
        Text {
            objectName: "driverCardName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.text("driver_firstname") + " " + root.text("driver_lastname")
            font: StyleDalven.fontHeading22
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: root.text("driver_note") !== ""
            text: "\u2605 " + root.text("driver_note")
            color: StyleDalven.orange
            font: StyleDalven.fontText
        }
        Text {
            objectName: "driverCardStatus"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: main.dataCore.getStatusText(root.text("driver_status"))
                  + (root.text("driver_status") === "in_course" ? " | " + root.text("driver_current_course") : "")
            font: StyleDalven.fontText
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "vu le " + root.text("driver_last_seen_date") + "\n" + root.text("driver_last_seen_place")
            color: StyleDalven.gray
            font: StyleDalven.fontTextSmall
            wrapMode: Text.WordWrap
        }
        KorrivantoButton {
            objectName: "driverCardCall"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Appeler"
            onClicked: Qt.openUrlExternally("tel:%1".arg(root.text("driver_phone")))
        }
    }
}
