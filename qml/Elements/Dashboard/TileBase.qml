import QtQuick 2.15
import Style 1.0
import "qrc:/js/Events.js" as Events

// The frame of a dashboard tile that opens and closes: a dark header with
// icon, title and subtitle, the more/less toggle, and the tile's own
// contents below it while opened. Pressing the header starts a drag in edit
// mode (entered/exited).
Rectangle {
    id: tile

    property bool enableDrag: false
    property string title: ""
    property string subtitle: ""
    property string iconSource: ""
    // The driver's "deployed" switch of this tile: its initial state.
    property bool deployed: false
    property bool canOpen: true
    default property alias content: body.data

    signal entered()
    signal exited()
    signal goToPage(string page)
    signal quickOrder(string call_id)
    signal headerClicked()

    width: parent ? parent.width : 0
    height: header.height + (state === "opened" ? body.childrenRect.height + 16 * StyleDalven.scale : 0)
    radius: 10 * StyleDalven.scale
    color: StyleDalven.dark_gray
    clip: true
    state: deployed ? "opened" : "closed"
    states: [ State { name: "opened" }, State { name: "closed" } ]
    Behavior on height { NumberAnimation { duration: StyleDalven.shortDuration } }

    Connections {
        target: main.dataCore
        function onEmitEvent(functionName) {
            if (functionName === Events.RefreshVisibilityTile)
                tile.state = tile.deployed ? "opened" : "closed"
        }
    }

    Item {
        id: header
        width: parent.width
        height: 70 * StyleDalven.scale

        MouseArea {
            anchors.fill: parent
            onPressed: tile.entered()
            onReleased: tile.exited()
            onCanceled: tile.exited()
            onClicked: {
                if (!tile.enableDrag)
                    tile.headerClicked()
            }
        }
        Image {
            id: icon
            x: 14 * StyleDalven.scale
            anchors.verticalCenter: parent.verticalCenter
            width: 40 * StyleDalven.scale
            height: width
            source: tile.iconSource
            asynchronous: true
            fillMode: Image.PreserveAspectFit
        }
        Column {
            anchors.left: icon.right
            anchors.leftMargin: 12 * StyleDalven.scale
            anchors.right: toggle.left
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "tileTitle"
                width: parent.width
                text: tile.title
                color: StyleDalven.white
                font: StyleDalven.fontTextMedium
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }
            Text {
                objectName: "tileSubtitle"
                width: parent.width
                text: tile.subtitle
                color: StyleDalven.light_gray
                font: StyleDalven.fontTextSmall
                elide: Text.ElideRight
            }
        }
        Image {
            id: toggle
            objectName: "tileToggle"
            visible: tile.canOpen
            anchors.right: parent.right
            anchors.rightMargin: 14 * StyleDalven.scale
            anchors.verticalCenter: parent.verticalCenter
            width: 26 * StyleDalven.scale
            height: width
            source: tile.state === "opened" ? "qrc:/images/less-icon.png" : "qrc:/images/more-icon.png"
            asynchronous: true
            Accessible.role: Accessible.Button
            Accessible.name: tile.state === "opened" ? "Réduire" : "Déplier"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: tile.state = tile.state === "opened" ? "closed" : "opened"
            }
        }
    }

    Item {
        id: body
        x: 14 * StyleDalven.scale
        anchors.top: header.bottom
        width: parent.width - 28 * StyleDalven.scale
        height: childrenRect.height
        visible: tile.state === "opened"
    }
}
