import QtQuick 2.15
import QtMultimedia 5.15
import Style 1.0
import Elements.Controls 1.0

// The camera page for profile and document pictures. A tap focuses, a double
// tap or the shutter captures; the picture goes to the window's confirmation.
Rectangle {
    id: cameraItem

    property int orientation: 0
    property int rotation: 0

    signal closed()
    // A picture was taken: the window asks for confirmation, turned by `rotation`.
    signal captured(url fileUrl, int rotation)

    color: "black"

    // Front-camera pictures are mirrored, so they turn the other way.
    function pictureRotation() {
        var r = camera.orientation
        return camera.position === Camera.FrontFace ? (360 - r) % 360 : r
    }

    Camera {
        id: camera
        captureMode: Camera.CaptureStillImage
        flash.mode: Camera.FlashOff
        imageCapture.onImageSaved: {
            cameraItem.captured("file://" + path, cameraItem.pictureRotation())
            cameraItem.closed()
        }
    }

    VideoOutput {
        anchors.fill: parent
        source: camera
        autoOrientation: true
        fillMode: VideoOutput.PreserveAspectCrop
        MouseArea {
            anchors.fill: parent
            onClicked: camera.searchAndLock()
            onDoubleClicked: camera.imageCapture.capture()
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30 * StyleDalven.scale + StyleDalven.bottomMargin
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 30 * StyleDalven.scale

        CameraButton {
            objectName: "cameraFlip"
            icon: "qrc:/images/flip-camera.png"
            label: "Changer de caméra"
            onTriggered: camera.position = camera.position === Camera.FrontFace ? Camera.BackFace : Camera.FrontFace
        }
        Rectangle {
            objectName: "cameraShutter"
            width: 70 * StyleDalven.scale
            height: width
            radius: width / 2
            color: "white"
            Accessible.role: Accessible.Button
            Accessible.name: "Prendre la photo"
            MouseArea { anchors.fill: parent; onClicked: camera.imageCapture.capture() }
        }
        CameraButton {
            objectName: "cameraFlash"
            icon: "qrc:/images/flash.png"
            label: "Flash"
            onTriggered: camera.flash.mode = camera.flash.mode === Camera.FlashOff ? Camera.FlashVideoLight : Camera.FlashOff
        }
    }

    CameraButton {
        objectName: "cameraClose"
        anchors.top: parent.top
        anchors.topMargin: StyleDalven.topMargin
        anchors.right: parent.right
        anchors.rightMargin: 20 * StyleDalven.scale
        icon: "qrc:/images/cross-white.png"
        label: "Fermer"
        onTriggered: cameraItem.closed()
    }
}
