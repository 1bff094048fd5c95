import QtQuick 2.15
import Style 1.0
import Elements.Overlays 1.0
import "qrc:/js/Requests.js" as Requests

// The modals over everything (confirmation popup, toasts, loader, contact
// picker, notification, route and driver cards) and their one API. The
// window's showPopup* names are thin aliases of popup().
Item {
    id: overlays

    property var store
    readonly property bool loaderShown: loadingToast.shown
    readonly property alias contactList: contactListModel
    readonly property var selectedContact: contactPicker.selectedContact

    // The confirmation popup. `options`: title, message, imageUrl,
    // inputKind ("", "text", "number", "tel"), cancelText, okText,
    // cancelButton, confirmAction (given the input's value when there is an
    // input) and cancelAction.
    function popup(options) { confirmPopup.open(options) }

    // The positional forms of the window's showPopupDetails* functions:
    // (title, message, [imageUrl,] cancelText, okText, cancelButton,
    // confirmAction, cancelAction). `kind`: "", "image", "text", "number", "tel".
    function popupVariant(kind, args) {
        var a = Array.prototype.slice.call(args)
        var options = { title: a[0], message: a[1] }
        if (kind === "image")
            options.imageUrl = a.splice(2, 1)[0] || "qrc:/images/Logo.png"
        else if (kind !== "")
            options.inputKind = kind
        options.cancelText = a[2]
        options.okText = a[3]
        options.cancelButton = a[4]
        options.confirmAction = a[5]
        options.cancelAction = a[6]
        popup(options)
    }
    function hidePopup() { confirmPopup.hide() }

    function showName(name) { nameBanner.show(name) }
    function hideName() { nameBanner.hide() }

    function toast(title, message, popupColor, textColor) { bottomToast.show(title, message, popupColor, textColor) }
    function error(title, message) { toast(title, message, StyleDalven.red, StyleDalven.white) }
    function success(title, message) { toast(title, message, StyleDalven.green, StyleDalven.white) }
    function hideToast() { bottomToast.hide() }

    function showLoading(title, message) { loadingToast.show(title, message) }
    function hideLoading() { loadingToast.hide() }

    // `data`: JSON text (or an array) of {lastName, firstName, email, phone, address}.
    function showContacts(data) {
        var records = []
        try {
            records = typeof data === "string" ? JSON.parse(data) : data
        } catch (e) {
            console.log("showContactList: unreadable contacts", e)
        }
        contactListModel.clear()
        for (var i = 0; records && i < records.length; ++i) {
            var r = records[i] || {}
            contactListModel.append({
                lastName: String(r.lastName || ""), firstName: String(r.firstName || ""),
                email: String(r.email || ""), phone: String(r.phone || ""), address: String(r.address || "")
            })
        }
        contactPicker.show()
    }

    function showNotification(title, text, destination, read) {
        if (String(destination).indexOf("?") === -1)
            return
        console.log("read:", read)
        if (read === "yes")
            cm.speak(text)
        if (String(destination).indexOf("=jobs&") !== -1 && store.no_dispatch === false && store.driver_id !== "") {
            cm.getDashboard()
            return
        }
        notificationCard.show(title, text, destination)
    }
    function hideNotification() { notificationCard.hide() }

    function showRoute(args) { routeCard.show.apply(routeCard, args) }
    function reloadRoute(args) { routeCard.reloadDriverPosition.apply(routeCard, args) }
    function hideRoute() { routeCard.hide() }

    // The driver card opens once the store has the driver (openDriverPopupAfterFill).
    function requestDriverCard(driverId) {
        main.showLoader()
        cm.openThreadTwo(Requests.driver(store, driverId, "fillSelectDriver"))
    }
    function showDriverCard() { driverCard.show(store.selectDriver) }
    function hideDriverCard() { driverCard.hide() }

    ListModel { id: contactListModel }

    NameBanner { id: nameBanner; z: 8000 }

    ConfirmPopup { id: confirmPopup; objectName: "popup"; z: 1200 }

    ContactPicker {
        id: contactPicker
        objectName: "contactPicker"
        z: 1200
        model: contactListModel
    }

    BottomToast { id: bottomToast; objectName: "bottomToast"; z: 1000 }

    NotificationCard { id: notificationCard; objectName: "notificationPopup"; z: 10010 }

    RouteCard { id: routeCard; objectName: "mapPopup"; z: 10010 }

    DriverCard { id: driverCard; objectName: "driverPopup"; z: 10010 }

    LoadingToast { id: loadingToast; objectName: "loadingToast"; z: 100000 }
}
