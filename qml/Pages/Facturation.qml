import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// Invoiced orders and the amount waiting to be invoiced.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Facturation"

    function load() {
        store.facturationOrdersList.clear()
        cm.openThreadOne(Requests.get_facturees(store))
        cm.openThreadOne(Requests.get_attente_facturation(store))
    }
}
