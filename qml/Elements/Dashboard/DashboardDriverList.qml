import QtQuick 2.15
import SortFilterProxyModel 0.2
import Style 1.0

// The group's drivers beside the tiles, by status, when the side list is
// fixed on the dashboard, in the side list's order. Long section headers
// scroll.
Rectangle {
    id: panel

    readonly property var store: main.dataCore

    color: StyleDalven.side_bar_background
    radius: 8 * StyleDalven.scale

    SortFilterProxyModel {
        id: sortedDrivers
        sourceModel: panel.visible ? panel.store.driverListSideBar : null
        sorters: RoleSorter { roleName: "driver_order" }
    }

    ListView {
        id: list
        objectName: "dashboardDriverList"
        anchors.fill: parent
        anchors.margins: 4 * StyleDalven.scale
        clip: true
        model: sortedDrivers
        section.property: "driver_status"
        section.delegate: Rectangle {
            required property string section
            width: list.width
            height: 26 * StyleDalven.scale
            radius: 4 * StyleDalven.scale
            color: panel.store.getStatusColor(section)
            MarqueeText {
                anchors.fill: parent
                anchors.leftMargin: 4 * StyleDalven.scale
                verticalAlignment: Text.AlignVCenter
                fullText: panel.store.getStatusText(section) + " (" + panel.store.getDriverCountWithStatus(section) + ") "
                color: panel.store.getStatusColorText(section)
                font: StyleDalven.fontTextSmallBold
            }
        }
        delegate: Text {
            required property var driver_id
            required property string driver_firstname
            required property string driver_surname
            width: list.width
            height: 30 * StyleDalven.scale
            leftPadding: 4 * StyleDalven.scale
            verticalAlignment: Text.AlignVCenter
            text: driver_surname !== "" ? driver_surname : driver_firstname
            color: StyleDalven.side_bar_driverName
            font: StyleDalven.fontTextSmall
            elide: Text.ElideRight
            MouseArea { anchors.fill: parent; onClicked: main.showDriverPopup(driver_id) }
        }
    }
}
