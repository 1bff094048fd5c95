import QtQuick 2.15

// One driver as the driver card shows it.
QtObject {
    property var driver_id: 1
    property var driver_firstname: ""
    property var driver_lastname: ""
    property var driver_surname: ""
    property var driver_status: ""
    property var driver_latitude: 0
    property var driver_longitude: 0
    property var driver_note: "4.8"
    property var driver_current_course: ""
    property var driver_picture: "qrc:/images/Logo.png"
    property var driver_last_seen_date: ""
    property var driver_last_seen_place: ""
    property var driver_phone: ""
    property var driver_email: ""
}
