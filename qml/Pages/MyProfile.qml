import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0
import Elements.Shell 1.0

// The driver's own profile form.
KorrivantoPage {
    id: myprofilePage
    pageName: "MyProfile"
    fullpage: false

    readonly property var store: main.dataCore
    readonly property var driver: store.currentDriver
    readonly property string initials: (String(driver.driver_firstname || "").charAt(0)
                                        + String(driver.driver_lastname || "").charAt(0)).toUpperCase()
    readonly property bool hasPicture: String(driver.driver_picture || "") !== ""

    // The form: each field once, in screen order (Enter moves to the next).
    readonly property var fields: [
        { name: "lastname", label: "Nom", field: "driver_lastname" },
        { name: "firstname", label: "Prénom", field: "driver_firstname" },
        { name: "email", label: "Email", kind: "email", field: "driver_email" },
        { name: "phone", label: "Téléphone", kind: "tel", field: "driver_phone" },
        { name: "surname", label: "Pseudo", field: "driver_surname" },
        { name: "password", label: "Mot de passe", kind: "password", field: "driver_pass", writeOnly: true },
        { name: "society", label: "Société", field: "driver_society" },
        { name: "socialPlace", label: "Siège social", field: "driver_socialplace" },
        { name: "siret", label: "Siret", field: "driver_siret" },
        { name: "tva", label: "TVA intracom", field: "driver_tva_number" },
        { name: "precision", label: "Précision GPS", kind: "choice", field: "gps_precision",
          model: store.precisionModel, textRole: "name", valueRole: "value",
          visible: Qt.platform.os === "android" }
    ]

    function initView() { profileFields.load() }

    function save() {
        profileFields.save()
        store.updateDriver()
    }

    function choosePicture() {
        store.uploadPhotoForProfile = true
        main.getModalPicture().selectPhotoFromLibrary()
    }

    Rectangle {
        id: header
        width: parent.width
        height: StyleDalven.topMargin + 170 * StyleDalven.scale
        color: StyleDalven.dark_gray

        PageHeader {
            id: bar
            title: "Mon profil"
            onBack: main.goToPreviousPage()
        }

        Item {
            id: avatar
            objectName: "profilePicture"
            anchors.top: bar.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 80 * StyleDalven.scale
            height: width
            Accessible.role: Accessible.Button
            Accessible.name: "Changer la photo"
            Accessible.onPressAction: myprofilePage.choosePicture()

            RoundedImage {
                anchors.fill: parent
                visible: myprofilePage.hasPicture
                source: myprofilePage.hasPicture ? myprofilePage.driver.driver_picture : ""
            }
            Rectangle {
                anchors.fill: parent
                visible: !myprofilePage.hasPicture
                radius: width / 2
                color: StyleDalven.yellow
                Text {
                    objectName: "profileInitials"
                    anchors.centerIn: parent
                    text: myprofilePage.initials
                    color: "black"
                    font: StyleDalven.fontHeading
                }
            }
            MouseArea { anchors.fill: parent; onClicked: myprofilePage.choosePicture() }
        }

        Text {
            objectName: "profileName"
            anchors.top: avatar.bottom
            anchors.topMargin: 6 * StyleDalven.scale
            anchors.horizontalCenter: parent.horizontalCenter
            text: (myprofilePage.driver.driver_firstname || "") + " " + (myprofilePage.driver.driver_lastname || "")
            color: StyleDalven.white
            font: StyleDalven.fontTextMedium
        }
    }

    Flickable {
        id: form
        objectName: "profileForm"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: myprofilePage.bottomInset
        width: parent.width
        contentHeight: column.height + 40 * StyleDalven.scale
        clip: true

        Column {
            id: column
            x: 20 * StyleDalven.scale
            y: 20 * StyleDalven.scale
            width: form.width - 40 * StyleDalven.scale
            spacing: 12 * StyleDalven.scale

            FieldForm {
                id: profileFields
                width: parent.width
                spacing: parent.spacing
                fields: myprofilePage.fields
                record: myprofilePage.driver
                container: form
                choiceContainer: myprofilePage
            }
            KorrivantoButton {
                objectName: "saveProfileButton"
                width: parent.width
                text: "Valider"
                onClicked: myprofilePage.save()
            }
        }
    }
}
