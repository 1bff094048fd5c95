import QtQuick 2.15

// Refreshes the driver's profile and opens the settings.
DefaultTile {
    objectName: "settingsTile"
    title: "Réglages"
    subtitle: "Cliquer modifier vos paramètres"
    icon_source: "qrc:/images/settings-icon.png"
    visible: main.dataCore.currentDriver.interface_reglages === true
    onIconClicked: {
        var store = main.dataCore
        cm.openThreadOne({ p: "get_driver_display", group: store.group, driver_id: store.driver_id,
                           fill: "fillInterfaceOptions" })
        cm.openThreadOne({ p: "driver", group: store.group, id: store.driver_id, fill: "fillCurrentDriver" })
        cm.openThreadTwo({ p: "driver_extra", group: store.group, driver_id: store.driver_id,
                           fill: "fillCurrentDriverExtra" })
        main.changePage("Settings")
    }
}
