import QtQuick 2.15

// A one-line text that scrolls when longer than its width: a timer steps
// through the text repeated after three blanks.
Text {
    id: marquee
    property string fullText: ""
    property int step: 0
    readonly property string combined: fullText + "   " + fullText
    readonly property bool scrolling: metrics.width > width && width > 0

    text: scrolling ? combined.substring(step) : fullText
    clip: true
    elide: Text.ElideNone

    TextMetrics { id: metrics; font: marquee.font; text: marquee.fullText }
    Timer {
        interval: 250
        repeat: true
        running: marquee.scrolling && marquee.visible
        onTriggered: marquee.step = (marquee.step + 1) % (marquee.fullText.length + 3)
    }
}
