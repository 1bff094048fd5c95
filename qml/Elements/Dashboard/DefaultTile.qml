import QtQuick 2.15
import Style 1.0

// A simple tile: a header with icon, title, subtitle and an optional count
// badge. A click emits iconClicked unless the dashboard is being rearranged.
Rectangle {
    id: tile

    property string title: "Default"
    property string subtitle: ""
    property string icon_source: ""
    property int notifications_count: 0
    property bool enableDrag: false

    signal iconClicked()
    signal entered()
    signal exited()
    signal goToPage(string page)

    width: parent ? parent.width : 0
    height: 70 * StyleDalven.scale
    radius: 10 * StyleDalven.scale
    color: StyleDalven.dark_gray
    Accessible.role: Accessible.Button
    Accessible.name: title

    MouseArea {
        anchors.fill: parent
        onPressed: tile.entered()
        onReleased: tile.exited()
        onCanceled: tile.exited()
        onClicked: {
            if (!tile.enableDrag)
                tile.iconClicked()
        }
    }
    Image {
        id: icon
        x: 14 * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        width: 40 * StyleDalven.scale
        height: width
        source: tile.icon_source
        asynchronous: true
        fillMode: Image.PreserveAspectFit
    }
    Column {
        anchors.left: icon.right
        anchors.leftMargin: 12 * StyleDalven.scale
        anchors.right: badge.left
        anchors.rightMargin: 8 * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        Text {
            width: parent.width
            text: tile.title
            color: StyleDalven.white
            font: StyleDalven.fontTextMedium
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: tile.subtitle
            color: StyleDalven.light_gray
            font: StyleDalven.fontTextSmall
            elide: Text.ElideRight
        }
    }
    Rectangle {
        id: badge
        objectName: "tileBadge"
        visible: tile.notifications_count > 0
        anchors.right: parent.right
        anchors.rightMargin: 14 * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(height, count.implicitWidth + 10 * StyleDalven.scale)
        height: 22 * StyleDalven.scale
        radius: height / 2
        color: StyleDalven.red
        Text {
            id: count
            anchors.centerIn: parent
            text: tile.notifications_count
            color: StyleDalven.white
            font: StyleDalven.fontTextSmallBold
        }
    }
}
