import QtQuick 2.15

// Names the events that need the driver even while the window is behind
// another one: an order offered by the new-order card, a new private message,
// a new call to handle, a call waiting for its report. Each raises
// raised(title, body, destination); the native side turns it into a desktop
// notification and a sound when the window is not active, and the
// destination (a notification destination) opens the matching page.
Item {
    id: watcher

    property var store: null

    signal raised(string title, string body, string destination)

    // Calls to handle already announced, by call id; the first list only
    // seeds it.
    property var knownCalls: ({})
    property bool callsSeeded: false
    property int lastMessageCount: 0
    property int lastReport: 0

    function text(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    function offerRaised() {
        var row = store.orderNotificationListModel.count > 0 ? store.orderNotificationListModel.get(0) : null
        if (!row)
            return
        var lines = ["Départ : " + text(row.order_from_place)]
        if (text(row.order_to_place) !== "")
            lines.push("Arrivée : " + text(row.order_to_place))
        if (text(row.order_date_only) !== "")
            lines.push(text(row.order_date_only) + " " + text(row.order_hour_only))
        raised(store.isCandidate ? "Nouvelle course à postuler !" : "Nouvelle course !",
               lines.join("\n"), "korrivanto:notification?type=tableau")
    }

    function callsAdded(first, last) {
        var fresh = []
        for (var i = first; i <= last; ++i) {
            var row = store.callsToHandle.get(i)
            var id = text(row.call_id)
            if (!knownCalls[id])
                fresh.push(row)
            knownCalls[id] = true
        }
        if (!callsSeeded) {
            callsSeeded = true
            return
        }
        if (fresh.length > 0)
            raised("Appel à traiter", text(fresh[0].call_client), "korrivanto:notification?type=calls")
    }

    Connections {
        target: watcher.store
        function onOrderNotificationShowedChanged() {
            if (watcher.store.orderNotificationShowed)
                Qt.callLater(watcher.offerRaised) // the store fills the card's row next
        }
        function onCurrentMessageCountChanged() {
            var count = parseInt(watcher.store.currentMessageCount, 10) || 0
            var before = watcher.lastMessageCount
            watcher.lastMessageCount = count
            if (count > before)
                watcher.raised("Nouveau message", watcher.text(watcher.store.currentMessage) || "Vous avez "
                               + count + " message(s) non lu(s).", "korrivanto:notification?type=chat")
        }
        function onHas_reportChanged() {
            var report = parseInt(watcher.store.has_report, 10) || 0
            var before = watcher.lastReport
            watcher.lastReport = report
            if (report > 0 && report !== before)
                watcher.raised("Compte rendu d'appel", "Un appel attend son compte rendu.",
                               "korrivanto:notification?type=raccroche&id=" + report)
        }
    }

    Connections {
        target: watcher.store ? watcher.store.callsToHandle : null
        function onRowsInserted(parent, first, last) { watcher.callsAdded(first, last) }
    }
}
