import QtQuick 2.15
import Style 1.0

// A round icon button over the camera picture.
Rectangle {
    id: button
    property string icon: ""
    property string label: ""
    signal triggered()

    width: 50 * StyleDalven.scale
    height: width
    radius: width / 2
    color: "#66000000"
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: triggered()

    Image {
        anchors.centerIn: parent
        width: parent.width * 0.5
        height: width
        source: button.icon
        asynchronous: true
        fillMode: Image.PreserveAspectFit
    }
    MouseArea { anchors.fill: parent; onClicked: button.triggered() }
}
