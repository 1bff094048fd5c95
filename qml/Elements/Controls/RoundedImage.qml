import QtQuick 2.15

// A picture clipped to a rounded rectangle (a disc when radius is half the
// width). Drawn on a canvas so that it also works with the software renderer.
Canvas {
    id: canvas

    property url source
    property int radius: width / 2
    property int fillMode: Image.PreserveAspectCrop
    readonly property bool ready: source.toString() !== "" && isImageLoaded(source)

    implicitWidth: 60
    implicitHeight: 60

    onSourceChanged: {
        if (source.toString() !== "")
            loadImage(source)
        requestPaint()
    }
    onImageLoaded: requestPaint()
    onRadiusChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        if (!ready || width <= 0 || height <= 0)
            return
        var r = Math.min(radius, width / 2, height / 2)
        ctx.beginPath()
        ctx.moveTo(r, 0)
        ctx.arcTo(width, 0, width, height, r)
        ctx.arcTo(width, height, 0, height, r)
        ctx.arcTo(0, height, 0, 0, r)
        ctx.arcTo(0, 0, width, 0, r)
        ctx.closePath()
        ctx.clip()
        ctx.drawImage(source, 0, 0, width, height)
    }
}
