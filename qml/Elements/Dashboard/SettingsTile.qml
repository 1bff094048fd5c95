import QtQuick 2.15

// Opens the settings (the page refreshes the driver's profile itself).
DefaultTile {
    objectName: "settingsTile"
    title: "Réglages"
    subtitle: "Cliquer modifier vos paramètres"
    icon_source: "qrc:/images/settings-icon.png"
    visible: main.dataCore.currentDriver.interface_reglages === true
    onIconClicked: main.changePage("Settings")
}
