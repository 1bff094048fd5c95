import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// Finished or cancelled orders (the store's defaultTabHistory: "1", "2", or ""
// for the server's default) and the accounts their prices use.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "OrderHistory"

    function load() {
        store.finishOrdersList.clear()
        cm.openThreadOne(Requests.commandes_terminees(store, store.defaultTabHistory))
        store.accountsList.clear()
        cm.openThreadTwo(Requests.get_companies(store))
    }
}
