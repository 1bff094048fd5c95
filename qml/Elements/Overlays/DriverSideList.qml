import QtQuick 2.15
import SortFilterProxyModel 0.2
import Style 1.0

// The drivers of the group, by status, docked on the right of the window.
Overlay {
    id: driveListPopin

    property var model
    readonly property bool fullscreen: main.dataCore.fullscreen_driver_sidebar

    signal driverTapped(var driverId)

    anchors.right: parent.right
    anchors.verticalCenter: parent.verticalCenter
    width: fullscreen ? parent.width : 240 * StyleDalven.scale
    height: parent.height * (fullscreen ? 0.8 : 0.6)
    radius: fullscreen ? 0 : 14 * StyleDalven.scale
    color: StyleDalven.side_bar_background
    visible: anchors.rightMargin > -width
    anchors.rightMargin: shown ? (fullscreen ? 0 : -20 * StyleDalven.scale) : -width
    Behavior on anchors.rightMargin { NumberAnimation { duration: StyleDalven.shortDuration } }

    MouseArea { anchors.fill: parent }

    // The store puts the buckets meant for the bottom at a higher driver_order.
    SortFilterProxyModel {
        id: sortedDrivers
        sourceModel: driveListPopin.shown ? driveListPopin.model : null
        sorters: RoleSorter { roleName: "driver_order" }
    }

    ListView {
        id: list
        objectName: "driverSideListView"
        anchors.fill: parent
        anchors.margins: 10 * StyleDalven.scale
        anchors.rightMargin: driveListPopin.fullscreen ? 10 * StyleDalven.scale : 30 * StyleDalven.scale
        clip: true
        model: sortedDrivers
        section.property: "driver_status"
        section.delegate: Rectangle {
            required property string section
            width: list.width
            height: 30 * StyleDalven.scale
            color: main.dataCore.getStatusColor(section)
            radius: 6 * StyleDalven.scale
            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: 8 * StyleDalven.scale
                text: main.dataCore.getStatusText(section) + " (" + main.dataCore.getDriverCountWithStatus(section) + ") "
                color: main.dataCore.getStatusColorText(section)
                font: StyleDalven.fontTextSmallBold
            }
        }
        delegate: Item {
            required property var driver_id
            required property string driver_firstname
            required property string driver_lastname
            required property string driver_surname
            required property int index
            objectName: "sideDriver" + index
            width: list.width
            height: 40 * StyleDalven.scale
            Accessible.role: Accessible.Button
            Accessible.name: driver_firstname + " " + driver_lastname
            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: 8 * StyleDalven.scale
                width: parent.width - 16 * StyleDalven.scale
                text: driver_surname !== "" ? driver_surname : driver_firstname + " " + driver_lastname
                color: StyleDalven.side_bar_driverName
                font: StyleDalven.fontText
                elide: Text.ElideRight
            }
            MouseArea {
                anchors.fill: parent
                onClicked: driveListPopin.driverTapped(driver_id)
            }
        }
    }
}
