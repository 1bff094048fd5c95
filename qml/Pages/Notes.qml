import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The driver's notes.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Notes"

    function load() {
        store.notesList.clear()
        cm.openThreadOne(Requests.get_notes(store))
    }
}
