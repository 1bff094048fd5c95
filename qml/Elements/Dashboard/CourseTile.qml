import QtQuick 2.15
import Style 1.0
import "qrc:/js/Requests.js" as Requests

// The driver's status: tapping the header steps through the statuses and
// sends the one shown 1.5 s after the last tap; opened, every status can be
// chosen directly.
TileBase {
    id: tile

    readonly property var store: main.dataCore
    // The status on screen: the one being chosen, else the confirmed one.
    readonly property var shownStatus: {
        var id = store.temp_status !== "" ? store.temp_status : store.current_status
        var index = store.getIndexOfStatus(id)
        return index >= 0 ? store.statusListModel.get(index) : null
    }

    objectName: "courseTile"
    title: shownStatus ? shownStatus.name : ""
    subtitle: "Cliquez pour changer de statut"
    iconSource: shownStatus ? shownStatus.image : "qrc:/images/car-white.png"
    deployed: store.currentDriver.interface_status_deployed === true
    visible: store.currentDriver.interface_status === true

    onHeaderClicked: {
        store.nextStatus()
        validateStatus.restart()
    }

    Timer {
        id: validateStatus
        interval: 1500
        onTriggered: tile.store.nextStatusValidate()
    }

    ListView {
        objectName: "statusList"
        width: parent.width
        height: 80 * StyleDalven.scale
        orientation: ListView.Horizontal
        spacing: 10 * StyleDalven.scale
        model: tile.store.statusListModel
        delegate: Item {
            required property string status_id
            required property string name
            required property string image
            required property string status_number
            objectName: "status_" + status_id
            // The statuses share the tile's width; only a long list scrolls.
            width: Math.max(56 * StyleDalven.scale,
                            (ListView.view.width - (ListView.view.count - 1) * ListView.view.spacing)
                            / Math.max(1, ListView.view.count))
            height: statusColumn.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: name
            Column {
            id: statusColumn
            width: parent.width
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40 * StyleDalven.scale
                height: width
                source: image
                asynchronous: true
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: name
                color: tile.store.current_status === status_id ? StyleDalven.yellow : StyleDalven.white
                font: StyleDalven.fontTextSmall
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    var store = tile.store
                    store.lockReload()
                    store.temp_status = status_id
                    cm.openThreadOne(Requests.set_status_driver(store, { status_number: status_number,
                                                                         status_id: status_id }))
                }
            }
        }
    }
}
