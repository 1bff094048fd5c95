import QtQuick 2.15

// A round progress arc from minimumValue to currentValue, spinning while
// `spinning` is true.
Canvas {
    id: loader

    property bool spinning: true
    property color primaryColor: "#2A2A2A"
    property color secondaryColor: "#D6F107"
    property real centerWidth: width / 2
    property real centerHeight: height / 2
    property real radius: Math.min(width, height) / 2 - lineWidth
    property int lineWidth: 3
    property real minimumValue: 0
    property real maximumValue: 100
    property real currentValue: 33
    property bool withStop: false
    property real angle: (currentValue - minimumValue) / (maximumValue - minimumValue) * 2 * Math.PI
    property real angleOffset: -Math.PI / 2
    property string text: "Text"

    signal clicked()

    implicitWidth: 40
    implicitHeight: 40
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: clicked()

    onAngleChanged: requestPaint()
    onAngleOffsetChanged: requestPaint()
    onPrimaryColorChanged: requestPaint()
    onSecondaryColorChanged: requestPaint()

    RotationAnimator on rotation {
        running: loader.spinning && loader.visible
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
    }

    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        ctx.lineWidth = lineWidth
        ctx.beginPath()
        ctx.strokeStyle = primaryColor
        ctx.arc(centerWidth, centerHeight, Math.max(0, radius), 0, 2 * Math.PI)
        ctx.stroke()
        ctx.beginPath()
        ctx.strokeStyle = secondaryColor
        ctx.arc(centerWidth, centerHeight, Math.max(0, radius), angleOffset, angleOffset + angle)
        ctx.stroke()
        if (withStop) {
            var s = radius * 0.6
            ctx.fillStyle = secondaryColor
            ctx.fillRect(centerWidth - s / 2, centerHeight - s / 2, s, s)
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: loader.clicked()
    }
}
