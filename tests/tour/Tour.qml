import QtQuick 2.15

// The stops of the screenshot tour, in order. Each stop names its picture,
// prepares the window and the store with representative data, then shows a
// page (`page`), a tab (`tab`) or leaves the window as prepared.
// prepare(main, store, items) gets the window, the store and `items`, whose
// item(objectName) finds any item on screen. To add a finished screen, add a
// stop here.
QtObject {
    readonly property var driverAnswer: ({
        status: "200",
        data: {
            status: "Libre", timerstatus: 120, debgroupID: "", standard: "on", radioStatus: "1",
            radio_volume: 80, prevu_count: 3, theme: 1, zoom_level: 1, has_report: 0,
            message: { unread: 2, details: "Rappel : réunion à 18h" }
        }
    })

    readonly property var sidebarAnswer: ({
        status: "200",
        data: {
            standard: [{ id: 4, firstname: "Mehdi", lastname: "Amrani", user: "Mehdi", phone: "0600000004" }],
            libre: [{ id: 1, firstname: "Camille", lastname: "Durand", user: "Cam", phone: "0611223344" },
                    { id: 5, firstname: "Julien", lastname: "Petit", user: "Ju", phone: "0600000005" }],
            course: [{ id: 6, firstname: "Olivier", lastname: "Morel", user: "Olive", phone: "0600000006" }],
            absent: [{ id: 7, firstname: "Sébastien", lastname: "Roy", user: "Seb", phone: "0600000007" }]
        }
    })

    function signInDriver(main, store) {
        store.driver_id = "1"
        store.group = "1"
        store.setConnected(true)
        store.setDriverInfo(JSON.stringify(driverAnswer))
        var d = store.currentDriver
        d.driver_firstname = "Camille"
        d.driver_lastname = "Durand"
        d.driver_email = "camille.durand@korrivanto.example"
        d.driver_phone = "0611223344"
        d.driver_surname = "Cam"
        d.driver_society = "Taxis Durand"
        d.driver_socialplace = "12 rue de la Gare, 69003 Lyon"
        d.driver_siret = "123 456 789 00012"
        d.driver_tva_number = "FR12123456789"
        d.driver_picture = ""
    }

    property var stops: [
        { name: "splash-screen", page: "SplashScreen" },
        { name: "login-location-notice", page: "Login" },
        { name: "login-choice", prepare: function (main, store) { main.hidePopup() } },
        { name: "login-form", prepare: function (main, store, items) {
            items.item("myAccountButton").clicked()
            items.item("phoneInput").setValue("0611223344")
            items.item("passwordInput").setValue("demo-taxi")
        } },
        { name: "login-refused", prepare: function (main, store) {
            main.showError("Identifiant ou mot de passe incorrect.")
        } },
        { name: "forgotten-password", prepare: function (main, store) {
            main.hideBottomPopup()
            main.showPopupDetailsInputTel("Votre numéro de téléphone.", "", "Annuler", "Envoyer", true, function () {})
        } },
        { name: "my-profile", page: "MyProfile", prepare: function (main, store) {
            main.hidePopup()
            signInDriver(main, store)
        } },
        { name: "left-menu", prepare: function (main, store) { main.showLeftMenu() } },
        { name: "driver-side-list", prepare: function (main, store) {
            main.closeLeftMenu()
            store.filldriverListSidebar(JSON.stringify(sidebarAnswer))
            main.showDriverList()
        } },
        { name: "notification-card", prepare: function (main, store) {
            main.hideDriverList()
            main.showNotificationPopup("Notification reçue !", "Nouveau message de la centrale.", "app?p=chat&id=3", "no")
        } },
        { name: "route-card-offline", prepare: function (main, store) {
            main.hideNotificationPopup()
            main.showMapPopup("45.7640", "4.8357", "45.7485", "4.8467", false, "12", false, "")
        } },
        { name: "call-report", prepare: function (main, store) {
            main.hideMapPopup()
            main.changePageToRaccrocheId("31")
        } },
        { name: "loading", prepare: function (main, store) {
            main.closeRaccroche()
            main.showLoader()
        } }
    ]
}
