import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The phone desk's figures of today and yesterday.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Stats"

    function load() {
        cm.openThreadOne(Requests.calls_stats(store))
    }
}
