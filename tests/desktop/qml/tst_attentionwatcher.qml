import QtQuick 2.15
import QtTest 1.2
import KorrivantoTest 1.0

// What the window's attention watcher names, from the store's own changes:
// each event once, with the text and the destination of its notification.
WindowTestCase {
    name: "AttentionWatcher"

    signedInDriver: true

    property var raised: []

    function watch() {
        var list = []
        raised = list
        item("attentionWatcher").raised.connect(function (title, body, destination) {
            list.push({ title: title, body: body, destination: destination })
        })
    }

    function offer(candidate) {
        var until = new Date(Date.now() + 90000)
        function two(n) { return (n < 10 ? "0" : "") + n }
        var text = two(until.getDate()) + "-" + two(until.getMonth() + 1) + "-" + until.getFullYear() + " "
                   + two(until.getHours()) + ":" + two(until.getMinutes()) + ":" + two(until.getSeconds())
        var answer = JSON.stringify({ data: [{ idc: "41", origin: "Place Bellecour, Lyon", dest: "Gare Part-Dieu",
                                               date: "13/12/2026", hour: "14:30", acceptable_until: text }] })
        if (candidate)
            store.fillOrderNotificationCandidate(answer)
        else
            store.fillOrderNotification(answer)
    }

    function test_anOfferIsNamedOnceWithItsPlaces_data() {
        return [
            { tag: "offer", candidate: false, title: "Nouvelle course !" },
            { tag: "overflow offer", candidate: true, title: "Nouvelle course à postuler !" }
        ]
    }
    function test_anOfferIsNamedOnceWithItsPlaces(row) {
        watch()
        offer(row.candidate)
        tryVerify(function () { return raised.length === 1 })
        compare(raised[0].title, row.title)
        compare(raised[0].body, "Départ : Place Bellecour, Lyon\nArrivée : Gare Part-Dieu\n13/12/2026 14:30")
        compare(raised[0].destination, "korrivanto:notification?type=tableau")
        offer(row.candidate) // the card shows one offer at a time
        wait(20)
        compare(raised.length, 1)
        store.unlockNotificationOrder("")
        offer(row.candidate)
        tryVerify(function () { return raised.length === 2 })
    }

    function test_onlyNewsIsNamed() {
        watch()
        store.currentMessageCount = 2
        store.currentMessageCount = 0 // read elsewhere
        store.has_report = 12
        store.has_report = 12
        store.has_report = 0
        compare(raised.map(function (r) { return r.destination }),
                ["korrivanto:notification?type=chat", "korrivanto:notification?type=raccroche&id=12"])
        compare(raised[0].body, "Vous avez 2 message(s) non lu(s).")
    }
}
