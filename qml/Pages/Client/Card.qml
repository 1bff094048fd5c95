import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The customer's registered card.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Client/Card"

    function load() {
        cm.openThreadOne(Requests.get_card(store))
    }
}
