import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// Invitations between independent drivers: received and sent.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Invitations"

    function load() {
        store.invitationsList1.clear()
        store.invitationsList2.clear()
        cm.openThreadOne(Requests.get_indep_partners(store))
    }
}
