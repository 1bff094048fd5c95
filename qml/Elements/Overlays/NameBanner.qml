import QtQuick 2.15
import Style 1.0

// A name shown in large letters over the window, its halo pulsing.
Overlay {
    id: banner

    property string name: ""
    property real glow: 0

    modal: true
    closeOnMask: true
    anchors.fill: parent
    visible: shown

    function show(pname) {
        name = pname
        state = "show"
    }

    SequentialAnimation on glow {
        running: banner.shown
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1000 }
        NumberAnimation { from: 1; to: 0; duration: 1000 }
    }

    Text {
        objectName: "nameBanner"
        z: 8000
        anchors.centerIn: parent
        width: parent.width - 40 * StyleDalven.scale
        text: banner.name
        color: StyleDalven.yellow
        style: Text.Outline
        styleColor: Qt.rgba(1, 1, 1, banner.glow)
        font: StyleDalven.fontHeadingBIGBIGBIG
        fontSizeMode: Text.HorizontalFit
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
