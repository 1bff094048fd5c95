import QtQuick 2.15
import Style 1.0
import Elements.Overlays 1.0
import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// What stands between the pages and the modals: the tab strip, the two menus,
// the new-order offer, the quick-order panel, the driver side list, the call
// report chooser and the photo and map-app choosers.
Item {
    id: shell

    property var store

    readonly property alias tabSelector: tabSelector
    readonly property alias leftMenu: leftMenu
    readonly property alias leftMenuClient: leftMenuClient
    readonly property alias newOrderPopup: newOrderPopup
    readonly property alias photoChooser: modalPicture
    readonly property bool driverListShown: driveListPopin.shown

    function toggleDriverList() {
        if (driveListPopin.shown) {
            store.driverList.clear()
            driveListPopin.hide()
        } else {
            main.showLoader()
            cm.openThreadTwo(Requests.get_sidebar(store, false))
        }
    }
    function showDriverList() { driveListPopin.show() }
    function hideDriverList() { driveListPopin.hide() }

    function showCallReport(rid) {
        if (!selectRaccrocher.shown)
            selectRaccrocher.show(rid)
    }
    function hideCallReport() { selectRaccrocher.hide() }

    function setMapApps(option) {
        var o = String(option)
        mapAppChooser.button1visible = o.indexOf("apple") !== -1
        mapAppChooser.button2visible = o.indexOf("google") !== -1
        mapAppChooser.button3visible = o.indexOf("waze") !== -1
        mapAppChooser.nbButtons = (mapAppChooser.button1visible ? 1 : 0) + (mapAppChooser.button2visible ? 1 : 0)
                                  + (mapAppChooser.button3visible ? 1 : 0)
    }
    function showMapApps(lat, lng) {
        mapAppChooser.latitude = String(lat)
        mapAppChooser.longitude = String(lng)
        mapAppChooser.showButtons()
    }

    function showPhoto(url) { photoViewer.show(url) }

    TabSelector {
        id: tabSelector
        objectName: "tabSelector"
        anchors.fill: parent
        z: 8
        visible: main.currentPage !== "SplashScreen" && main.currentPage !== "Login" && shell.store.driver_id !== ""
    }

    ModalMask {
        objectName: "menuMask"
        z: 9
        shown: leftMenu.state === "opened" || leftMenuClient.state === "opened"
        onTapped: {
            leftMenu.state = "closed"
            leftMenuClient.state = "closed"
        }
    }

    LeftMenu {
        id: leftMenu
        objectName: "leftMenu"
        z: 10
        visible: main.currentPage !== "SplashScreen" && main.currentPage !== "Login"
        onPageChanged: tabSelector.state = "closed"
    }

    LeftMenuClient {
        id: leftMenuClient
        objectName: "leftMenuClient"
        z: 10
        visible: main.currentPage !== "SplashScreen" && main.currentPage !== "Login"
    }

    NewOrderPopup { id: newOrderPopup; objectName: "newOrderPopup"; z: 11 }

    QuickOrderPanel { id: quickOrder; objectName: "quickOrder"; z: 11 }

    DriverSideList {
        id: driveListPopin
        objectName: "driverSideList"
        z: 11
        model: shell.store.driverList
        onDriverTapped: main.showDriverPopup(driverId)
    }

    BottomModalButtons {
        id: modalPicture
        objectName: "photoChooser"
        z: 200
        nbButtons: 2
        button1Text: "Prendre une photo"
        button2Text: "Choisir dans la bibliothèque"
        button3visible: false
        onButton1Clicked: cameraLoader.open()
        onButton2Clicked: selectPhotoFromLibrary()
        onPhotoSelected: photoConfirm.show(fileUrl, 0)
    }

    Loader {
        id: cameraLoader
        z: 200
        width: parent.width
        height: parent.height
        x: active ? 0 : parent.width
        active: false
        Behavior on x { NumberAnimation { duration: StyleDalven.smallDuration } }
        function open() { active = true }
        function deactivateCamera() { active = false }
        source: "qrc:/Elements/Overlays/UserProfileCamera"
        onLoaded: {
            item.closed.connect(deactivateCamera)
            item.captured.connect(function (fileUrl, rotation) { photoConfirm.show(fileUrl, rotation) })
        }
    }

    CallReportChooser { id: selectRaccrocher; objectName: "callReportChooser"; z: 300 }

    PhotoViewer { id: photoViewer; objectName: "photoViewer"; z: 400 }

    PhotoConfirm {
        id: photoConfirm
        objectName: "photoConfirm"
        z: 400
        onConfirmed: shell.store.uploadPicture(url)
    }

    BottomModalButtons {
        id: mapAppChooser
        objectName: "mapAppChooser"
        property string latitude: ""
        property string longitude: ""
        z: 400
        button1Text: "Plans"
        button2Text: "Google Maps"
        button3Text: "Waze"
        button3Color: StyleDalven.blue
        button3Bold: false
        onButton1Clicked: cm.goToCoords(latitude, longitude, "apple")
        onButton2Clicked: cm.goToCoords(latitude, longitude, "google")
        onButton3Clicked: cm.goToCoords(latitude, longitude, "waze")
    }
}
