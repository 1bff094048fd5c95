import QtQuick 2.15
import QtQml 2.15
import QtMultimedia 5.15
import "../../Style"

// Plays a call recording: play/pause, a draggable position handle on the
// track, elapsed and total times. Nothing loads before the first play.
Item {
    id: player

    property url source: ""
    readonly property bool isPlaying: media.playbackState === MediaPlayer.PlayingState

    implicitHeight: 40 * StyleDalven.scale

    function stop() { media.stop() }

    MediaPlayer {
        id: media
        notifyInterval: 100
        autoLoad: false
        source: player.source
        onPlaybackStateChanged: main.dataCore.lastCallsPlaying = (playbackState === MediaPlayer.PlayingState)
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
            onClicked: player.isPlaying ? media.pause() : media.play()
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
        readonly property real ratio: media.duration > 0 ? media.position / media.duration : 0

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
                if (media.duration > 0)
                    media.seek(handle.x / (track.width - handle.width) * media.duration)
            }
        }
    }

    Text {
        id: times
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: main.dataCore.formatAudio(Math.floor(media.position / 1000)) + " / "
              + main.dataCore.formatAudio(Math.floor(media.duration / 1000))
        color: StyleDalven.light_gray
        font: StyleDalven.fontTextSmall
    }
}
