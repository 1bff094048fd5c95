import QtQuick 2.15
import QtQml 2.15
import QtMultimedia 5.15
import Style 1.0
import "qrc:/js/Format.js" as Format

// Plays a call recording: play/pause, a draggable position handle on the
// track, elapsed and total times. The media player itself is made on the
// first play, so that screens showing a call open no audio device.
Item {
    id: player

    property url source: ""
    readonly property var media: mediaLoader.item
    readonly property bool isPlaying: media !== null && media.playbackState === MediaPlayer.PlayingState
    readonly property real position: media !== null ? media.position : 0
    readonly property real duration: media !== null ? media.duration : 0

    implicitHeight: 40 * StyleDalven.scale

    function stop() {
        if (media)
            media.stop()
    }
    function toggle() {
        mediaLoader.active = true
        if (isPlaying)
            media.pause()
        else
            media.play()
    }

    Loader {
        id: mediaLoader
        active: false
        sourceComponent: MediaPlayer {
            notifyInterval: 100
            autoLoad: false
            source: player.source
            onPlaybackStateChanged: main.dataCore.lastCallsPlaying = (playbackState === MediaPlayer.PlayingState)
        }
    }

    Rectangle {
        id: playButton
        objectName: "playButton"
        width: 32 * StyleDalven.scale
        height: width
        radius: width / 2
        anchors.verticalCenter: parent.verticalCenter
        color: StyleDalven.yellow
        Accessible.role: Accessible.Button
        Accessible.name: player.isPlaying ? "Pause" : "Lecture"
        Text {
            anchors.centerIn: parent
            text: player.isPlaying ? "\u275A\u275A" : "\u25B6"
            font.pixelSize: 14 * StyleDalven.scale
        }
        MouseArea {
            anchors.fill: parent
            enabled: player.source.toString() !== ""
            onClicked: player.toggle()
        }
    }

    Item {
        id: track
        anchors.left: playButton.right
        anchors.leftMargin: 10 * StyleDalven.scale
        anchors.right: times.left
        anchors.rightMargin: 10 * StyleDalven.scale
        anchors.verticalCenter: parent.verticalCenter
        height: 20 * StyleDalven.scale
        readonly property real ratio: player.duration > 0 ? player.position / player.duration : 0

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 3 * StyleDalven.scale
            color: "#707070"
        }
        Rectangle {
            id: handle
            width: 14 * StyleDalven.scale
            height: width
            radius: width / 2
            color: StyleDalven.yellow
            anchors.verticalCenter: parent.verticalCenter
        }
        Binding {
            target: handle
            property: "x"
            value: track.ratio * (track.width - handle.width)
            when: !dragArea.drag.active
            restoreMode: Binding.RestoreNone
        }
        MouseArea {
            id: dragArea
            anchors.fill: parent
            drag.target: handle
            drag.axis: Drag.XAxis
            drag.minimumX: 0
            drag.maximumX: track.width - handle.width
            onReleased: {
                if (player.duration > 0)
                    player.media.seek(handle.x / (track.width - handle.width) * player.duration)
            }
        }
    }

    Text {
        id: times
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: Format.formatAudio(Math.floor(player.position / 1000)) + " / "
              + Format.formatAudio(Math.floor(player.duration / 1000))
        color: StyleDalven.light_gray
        font: StyleDalven.fontTextSmall
    }
}
