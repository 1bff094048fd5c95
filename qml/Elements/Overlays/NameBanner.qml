import QtQuick 2.15
import Style 1.0

// A name shown in large letters over the window, its halo pulsing.
Item {
    id: banner

    property string name: ""
    property real glow: 0
    readonly property bool shown: state === "show"

    anchors.fill: parent
    visible: shown
    state: "hidden"
    states: [ State { name: "show" }, State { name: "hidden" } ]

    function show(pname) {
        name = pname
        state = "show"
    }
    function hide() { state = "hidden" }

    SequentialAnimation on glow {
        running: banner.shown
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1000 }
        NumberAnimation { from: 1; to: 0; duration: 1000 }
    }

    ModalMask {
        z: 1000
        shown: banner.shown
        onTapped: banner.hide()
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
