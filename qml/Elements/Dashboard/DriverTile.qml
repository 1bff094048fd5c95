import QtQuick 2.15

// Opens the map of the group's drivers.
DefaultTile {
    objectName: "driverTile"
    title: "Carte des chauffeurs"
    subtitle: "Cliquer pour voir la carte"
    icon_source: "qrc:/images/map-blue.png"
    visible: main.dataCore.currentDriver.interface_carte === true
    onIconClicked: goToPage("mapdriver")
}
