import QtQuick 2.15

// The base of the window's overlays: state "show" or "hidden", `shown`,
// show() and hide(), and for modal ones a veil over the window. Overlays
// that take data override show(…) and end it with `state = "show"`.
Rectangle {
    id: overlay

    readonly property bool shown: state === "show"
    // A veil under the overlay's content while it shows.
    property bool modal: false
    // A tap on the veil hides the overlay (otherwise the veil only swallows it).
    property bool closeOnMask: false
    property alias mask: veil

    color: "transparent"
    visible: shown || veil.visible
    state: "hidden"
    states: [ State { name: "show" }, State { name: "hidden" } ]

    function show() { state = "show" }
    function hide() { state = "hidden" }

    ModalMask {
        id: veil
        shown: overlay.modal && overlay.shown
        onTapped: {
            if (overlay.closeOnMask)
                overlay.hide()
        }
    }
}
