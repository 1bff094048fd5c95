import QtQuick 2.15
import "qrc:/js/google.js" as Google
import Style 1.0
import "qrc:/js/Requests.js" as Requests

// An address field with place suggestions near the driver and, for drivers,
// their predefined addresses behind the address-book icon.
Item {
    id: placesearch

    property string selectedAddress: ""
    property real selectedLat: 0
    property real selectedLong: 0
    property bool hasFocus: input.hasFocus
    property int enterkeyType: Qt.EnterKeyDefault
    property string title: "DÉPART"
    property string placeholderText: "Entrez une adresse"
    property font placeholderFont: StyleDalven.fontText
    property int placeholderHAlign: Text.AlignLeft
    property bool useCurrentPosition: false
    property bool showTitle: true
    property bool showIcon: true
    property bool showChevron: false
    property bool showBackground: false
    property bool showSuggestionOnTop: false
    property Item autocompleteContainer: null
    property bool nosearch: false
    // Set while a picked or found address is written into the field, so that
    // it is not searched again.
    property bool settingText: false

    signal accepted()

    readonly property var store: main.dataCore

    implicitWidth: 300 * StyleDalven.scale
    implicitHeight: (showTitle ? 76 : 56) * StyleDalven.scale

    Accessible.role: Accessible.EditableText
    Accessible.name: title + " " + placeholderText

    ListModel { id: places }

    function setText(text) {
        settingText = true
        input.setValue(text)
        settingText = false
    }

    function reset() {
        setText("")
        selectedAddress = ""
        selectedLat = 0
        selectedLong = 0
        places.clear()
    }

    function applyPlace(place, label) {
        if (!place)
            return
        selectedLat = parseFloat(place.latitude) || 0
        selectedLong = parseFloat(place.longitude) || 0
        selectedAddress = label !== undefined ? label : place.address
        setText(selectedAddress)
        places.clear()
        accepted()
    }

    function setCurrentPosition() {
        Google.getAddress(store.currentLatitude, store.currentLongitude, function (place) {
            if (place)
                applyPlace({ latitude: store.currentLatitude, longitude: store.currentLongitude }, place.address)
        }, store.google_key)
    }

    function setSpecificPosition(addr) {
        console.log("ADDRESS REQUEST: " + addr)
        Google.getAddressFromAddress(addr, function (place) {
            if (!place)
                return
            console.log("ADRESSE TROUVE: " + place.address)
            applyPlace(place)
        }, store.google_key)
    }

    function pick(i) {
        var row = places.get(i)
        applyPlace({ latitude: row.latitude, longitude: row.longitude }, row.short_address)
    }

    function openAddressBook() {
        addressBook.state = "categories"
        cm.openThreadTwo(Requests.get_driver_addresses_cat(store, "fillMainCat"))
    }

    function openCategory(catId) {
        addressBook.state = "addresses"
        cm.openThreadTwo(Requests.get_driver_addresses(store, catId))
    }

    function chooseBookAddress(address) {
        addressBook.state = ""
        setText(address)
        selectedAddress = address
        setSpecificPosition(address)
    }

    // Typing pauses before the service is asked, so that a word is one request.
    Timer {
        id: searchDelay
        interval: 400
        onTriggered: Google.getPlaces(input.getValue(), places, placesearch.store.currentLatitude,
                                      placesearch.store.currentLongitude, placesearch.store.google_key)
    }

    Component.onCompleted: if (useCurrentPosition) setCurrentPosition()

    Rectangle {
        anchors.fill: parent
        visible: placesearch.showBackground
        radius: 8 * StyleDalven.scale
        color: StyleDalven.dark_gray
    }

    Text {
        id: titleText
        visible: placesearch.showTitle
        anchors.left: parent.left
        anchors.leftMargin: 12 * StyleDalven.scale
        text: placesearch.title
        color: StyleDalven.yellow
        font: StyleDalven.fontTextSmallBold
    }

    KorrivantoInput {
        id: input
        objectName: placesearch.objectName !== "" ? placesearch.objectName + "Input" : ""
        anchors.top: placesearch.showTitle ? titleText.bottom : parent.top
        anchors.left: parent.left
        anchors.right: bookIcon.visible ? bookIcon.left : parent.right
        anchors.bottom: parent.bottom
        placeholderText: placesearch.placeholderText
        enterkeyType: placesearch.enterkeyType
        onValueChanged: {
            if (placesearch.settingText || placesearch.nosearch)
                return
            placesearch.selectedAddress = text
            if (text.length >= 3)
                searchDelay.restart()
            else
                places.clear()
        }
        onAccepted: {
            if (placesearch.selectedLat === 0 && input.getValue() !== "")
                placesearch.setSpecificPosition(input.getValue())
        }
    }

    Image {
        id: bookIcon
        objectName: placesearch.objectName !== "" ? placesearch.objectName + "AddressBook" : ""
        visible: placesearch.showIcon && placesearch.store.driver_id !== ""
        anchors.right: parent.right
        anchors.rightMargin: 8 * StyleDalven.scale
        anchors.verticalCenter: input.verticalCenter
        width: 28 * StyleDalven.scale
        height: width
        source: "qrc:/images/addressbook-yellow.png"
        asynchronous: true
        Accessible.role: Accessible.Button
        Accessible.name: "Adresses prédéfinies"
        MouseArea { anchors.fill: parent; onClicked: placesearch.openAddressBook() }
    }

    SuggestionList {
        objectName: placesearch.objectName !== "" ? placesearch.objectName + "Suggestion" : ""
        parent: placesearch.autocompleteContainer ? placesearch.autocompleteContainer : placesearch
        width: placesearch.autocompleteContainer ? parent.width : placesearch.width
        y: placesearch.autocompleteContainer ? 0
           : (placesearch.showSuggestionOnTop ? -height : placesearch.height)
        model: places
        textRole: "short_address"
        onPicked: placesearch.pick(index)
    }

    // The predefined addresses: categories first, then the category's addresses.
    Rectangle {
        id: addressBook
        parent: placesearch.autocompleteContainer ? placesearch.autocompleteContainer : placesearch
        width: placesearch.autocompleteContainer ? parent.width : placesearch.width
        y: placesearch.autocompleteContainer ? 0 : placesearch.height
        height: Math.min(bookList.count, 6) * 44 * StyleDalven.scale + 44 * StyleDalven.scale
        visible: state !== ""
        color: StyleDalven.dark_gray
        radius: 8 * StyleDalven.scale
        z: 60
        state: ""
        states: [ State { name: "categories" }, State { name: "addresses" } ]

        Text {
            objectName: placesearch.objectName !== "" ? placesearch.objectName + "AddressBookClose" : ""
            anchors.right: parent.right
            anchors.rightMargin: 12 * StyleDalven.scale
            height: 44 * StyleDalven.scale
            verticalAlignment: Text.AlignVCenter
            text: "Fermer"
            color: StyleDalven.yellow
            font: StyleDalven.fontTextSmallBold
            MouseArea { anchors.fill: parent; onClicked: addressBook.state = "" }
        }

        ListView {
            id: bookList
            anchors.fill: parent
            anchors.topMargin: 44 * StyleDalven.scale
            clip: true
            model: addressBook.state === "categories" ? placesearch.store.mainCatAddrListModel
                 : addressBook.state === "addresses" ? placesearch.store.childsAddrListModel : null
            delegate: Item {
                id: bookRow
                required property int index
                required property var model
                objectName: placesearch.objectName !== "" ? placesearch.objectName + "Book" + index : ""
                width: bookList.width
                height: 44 * StyleDalven.scale
                Accessible.role: Accessible.ListItem
                Accessible.name: bookRow.model.cat_value
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12 * StyleDalven.scale
                    width: parent.width - 24 * StyleDalven.scale
                    text: bookRow.model.cat_value
                    color: StyleDalven.white
                    font: StyleDalven.fontText
                    elide: Text.ElideRight
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        var search = placesearch
                        if (addressBook.state === "categories")
                            search.openCategory(bookRow.model.cat_id)
                        else
                            search.chooseBookAddress(bookRow.model.cat_addr)
                    }
                }
            }
        }
    }
}
