import QtQuick 2.15
import Style 1.0
import "qrc:/js/Requests.js" as Requests

// The dashboard's top bar: menu, edit mode, and for fleet drivers the driver
// list, the standard switch and the car status (stepped by taps, sent 1.5 s
// after the last one); first in station when offered.
Item {
    id: bar

    property bool editMode: false
    readonly property var store: main.dataCore
    readonly property bool fleetDriver: store.is_driver_deb !== true
    readonly property var shownStatus: {
        var id = store.temp_status !== "" ? store.temp_status : store.current_status
        var index = store.getIndexOfStatus(id)
        return index >= 0 ? store.statusListModel.get(index) : null
    }

    signal editModeRequested(bool on)
    signal driverListToggled()

    height: 56 * StyleDalven.scale

    component BarIcon: Item {
        property alias source: image.source
        property string label
        signal activated()
        width: 44 * StyleDalven.scale
        height: 44 * StyleDalven.scale
        Accessible.role: Accessible.Button
        Accessible.name: label
        Image {
            id: image
            anchors.centerIn: parent
            width: 32 * StyleDalven.scale
            height: width
            asynchronous: true
            fillMode: Image.PreserveAspectFit
        }
        MouseArea { anchors.fill: parent; onClicked: parent.activated() }
    }
    component BarGlyph: Text {
        property string label
        signal activated()
        width: 44 * StyleDalven.scale
        height: 44 * StyleDalven.scale
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: StyleDalven.white
        font.pixelSize: 24 * StyleDalven.scale
        Accessible.role: Accessible.Button
        Accessible.name: label
        MouseArea { anchors.fill: parent; onClicked: parent.activated() }
    }

    Timer {
        id: validateStatusTopBar
        interval: 1500
        onTriggered: bar.store.nextStatusValidate()
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8 * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4 * StyleDalven.scale
        BarGlyph {
            objectName: "menuButton"
            label: "Menu"
            text: "\u2630"
            onActivated: main.showLeftMenu()
        }
        BarGlyph {
            objectName: "editDoneButton"
            visible: bar.editMode
            label: "Ok"
            text: "Ok"
            font: StyleDalven.fontTextMedium
            onActivated: bar.editModeRequested(false)
        }
        BarIcon {
            objectName: "editButton"
            visible: !bar.editMode
            label: "Modifier le tableau de bord"
            source: "qrc:/images/settings-icon.png"
            onActivated: bar.editModeRequested(true)
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 8 * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4 * StyleDalven.scale
        BarGlyph {
            objectName: "firstInStationButton"
            visible: bar.store.first_in_station === true
            label: "Premier en station"
            text: "\u2460"
            color: StyleDalven.yellow
            onActivated: {
                main.showLoader()
                cm.openThreadOne(Requests.set_status_driver_first_in_station(bar.store))
            }
        }
        BarGlyph {
            objectName: "driverListButton"
            visible: bar.fleetDriver
            label: "Liste des chauffeurs"
            text: "\u224B"
            color: StyleDalven.yellow
            onActivated: bar.driverListToggled()
        }
        Item {
            objectName: "standardButton"
            visible: bar.fleetDriver
            width: 44 * StyleDalven.scale
            height: 44 * StyleDalven.scale
            Accessible.role: Accessible.Button
            Accessible.name: "Standard"
            Image {
                anchors.centerIn: parent
                width: 32 * StyleDalven.scale
                height: width
                asynchronous: true
                source: bar.store.standard_on ? "qrc:/images/audio-green.png" : "qrc:/images/audio-red.png"
            }
            Image {
                objectName: "superStandardMark"
                visible: bar.store.standard_super
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: 18 * StyleDalven.scale
                height: width
                asynchronous: true
                source: "qrc:/images/super-green.png"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    bar.store.lockReload()
                    main.showLoader()
                    cm.openThreadOne(Requests.set_status_calls(bar.store))
                }
            }
        }
        BarIcon {
            objectName: "carStatusButton"
            visible: bar.fleetDriver
            label: bar.shownStatus ? bar.shownStatus.name : "Statut"
            source: bar.shownStatus ? bar.shownStatus.image : "qrc:/images/car-white.png"
            onActivated: {
                bar.store.nextStatus()
                validateStatusTopBar.restart()
            }
        }
    }
}
