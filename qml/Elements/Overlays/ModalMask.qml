import QtQuick 2.15

// A black veil over the window that swallows taps (or forwards them).
Rectangle {
    id: mask
    property real shownOpacity: 0.5
    property bool shown: false
    signal tapped()

    anchors.fill: parent
    color: "black"
    opacity: shown ? shownOpacity : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 200 } }

    MouseArea {
        anchors.fill: parent
        onClicked: mask.tapped()
    }
}
