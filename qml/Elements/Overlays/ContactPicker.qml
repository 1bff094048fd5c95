import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0
import Elements.Shell 1.0

// The phone's contacts, searchable; a tap chooses one.
Overlay {
    id: picker

    property var model
    property var selectedContact: null

    signal contactChosen(var contact)

    anchors.fill: parent
    color: StyleDalven.background_gray
    visible: shown

    function show() {
        search.clearValue()
        state = "show"
    }

    function matches(first, last, phone, query) {
        if (query === "")
            return true
        var q = query.toLowerCase()
        return (first + " " + last).toLowerCase().indexOf(q) !== -1
                || (last + " " + first).toLowerCase().indexOf(q) !== -1
                || String(phone).indexOf(query) !== -1
    }

    MouseArea { anchors.fill: parent }

    PageHeader {
        id: header
        title: "Contacts"
        onBack: picker.hide()
    }

    KorrivantoInput {
        id: search
        objectName: "contactSearch"
        anchors.top: header.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40 * StyleDalven.scale
        placeholderText: "Rechercher"
    }

    ListView {
        anchors.top: search.bottom
        anchors.topMargin: 10 * StyleDalven.scale
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: picker.shown ? picker.model : null
        delegate: Item {
            required property string firstName
            required property string lastName
            required property string phone
            required property string email
            required property string address
            required property int index
            readonly property bool match: picker.matches(firstName, lastName, phone, search.text)
            objectName: "contact" + index
            width: ListView.view.width
            height: match ? 56 * StyleDalven.scale : 0
            visible: match
            Accessible.role: Accessible.ListItem
            Accessible.name: firstName + " " + lastName
            Column {
                anchors.verticalCenter: parent.verticalCenter
                x: 20 * StyleDalven.scale
                Text { text: firstName + " " + lastName; color: StyleDalven.white; font: StyleDalven.fontTextMedium }
                Text { text: phone; color: StyleDalven.light_gray; font: StyleDalven.fontTextSmall }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    // Hiding drops the delegates: everything is read before.
                    var chosen = picker
                    chosen.selectedContact = { firstName: firstName, lastName: lastName, phone: phone,
                                               email: email, address: address }
                    chosen.contactChosen(chosen.selectedContact)
                    chosen.hide()
                }
            }
        }
    }
}
