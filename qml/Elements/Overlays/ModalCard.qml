import QtQuick 2.15
import Style 1.0

// A modal card: a white card over a light veil, faded in while the overlay
// shows. Its content goes into the card; `card` sizes and names it.
Overlay {
    id: modalCard

    default property alias content: card.content
    property alias card: card

    anchors.fill: parent
    modal: true
    mask.color: "white"
    mask.shownOpacity: 0.3
    visible: shown || card.opacity > 0

    CardPanel {
        id: card
        anchors.centerIn: parent
        width: parent.width - 40 * StyleDalven.scale
        shown: modalCard.shown
    }
}
