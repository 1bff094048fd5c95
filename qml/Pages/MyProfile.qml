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

    // Field order: Enter in one moves to the next.
    readonly property var fields: [lastnameInput, firstnameInput, emailInput, phoneInput, surnameInput,
        passwordInput, societyInput, socialPlaceInput, siretInput, tvaInput]

    function initView() {
        lastnameInput.setValue(driver.driver_lastname)
        firstnameInput.setValue(driver.driver_firstname)
        emailInput.setValue(driver.driver_email)
        phoneInput.setValue(driver.driver_phone)
        surnameInput.setValue(driver.driver_surname)
        passwordInput.clearValue()
        societyInput.setValue(driver.driver_society)
        socialPlaceInput.setValue(driver.driver_socialplace)
        siretInput.setValue(driver.driver_siret)
        tvaInput.setValue(driver.driver_tva_number)
        precisionCombobox.setValue(driver.gps_precision)
    }

    function focusNext(input) {
        var i = fields.indexOf(input)
        if (i !== -1 && i + 1 < fields.length)
            fields[i + 1].focusInput()
    }

    function save() {
        driver.driver_lastname = lastnameInput.getValue()
        driver.driver_firstname = firstnameInput.getValue()
        driver.driver_email = emailInput.getValue()
        driver.driver_phone = phoneInput.getValue()
        driver.driver_surname = surnameInput.getValue()
        driver.driver_pass = passwordInput.getValue()
        driver.driver_society = societyInput.getValue()
        driver.driver_socialplace = socialPlaceInput.getValue()
        driver.driver_siret = siretInput.getValue()
        driver.driver_tva_number = tvaInput.getValue()
        driver.gps_precision = precisionCombobox.currentValue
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

            KorrivantoInput { id: lastnameInput; objectName: "lastnameInput"; width: parent.width; placeholderText: "Nom"; container: form; onAccepted: myprofilePage.focusNext(lastnameInput) }
            KorrivantoInput { id: firstnameInput; objectName: "firstnameInput"; width: parent.width; placeholderText: "Prénom"; container: form; onAccepted: myprofilePage.focusNext(firstnameInput) }
            KorrivantoInput { id: emailInput; objectName: "emailInput"; width: parent.width; placeholderText: "Email"; inputMethodHints: Qt.ImhEmailCharactersOnly; container: form; onAccepted: myprofilePage.focusNext(emailInput) }
            KorrivantoInput { id: phoneInput; objectName: "phoneInput"; width: parent.width; placeholderText: "Téléphone"; inputMethodHints: Qt.ImhDialableCharactersOnly; container: form; onAccepted: myprofilePage.focusNext(phoneInput) }
            KorrivantoInput { id: surnameInput; objectName: "surnameInput"; width: parent.width; placeholderText: "Pseudo"; container: form; onAccepted: myprofilePage.focusNext(surnameInput) }
            KorrivantoInput { id: passwordInput; objectName: "passwordInput"; width: parent.width; placeholderText: "Mot de passe"; isPassword: true; container: form; onAccepted: myprofilePage.focusNext(passwordInput) }
            KorrivantoInput { id: societyInput; objectName: "societyInput"; width: parent.width; placeholderText: "Société"; container: form; onAccepted: myprofilePage.focusNext(societyInput) }
            KorrivantoInput { id: socialPlaceInput; objectName: "socialPlaceInput"; width: parent.width; placeholderText: "Siège social"; container: form; onAccepted: myprofilePage.focusNext(socialPlaceInput) }
            KorrivantoInput { id: siretInput; objectName: "siretInput"; width: parent.width; placeholderText: "Siret"; container: form; onAccepted: myprofilePage.focusNext(siretInput) }
            KorrivantoInput { id: tvaInput; objectName: "tvaInput"; width: parent.width; placeholderText: "TVA intracom"; container: form; onAccepted: myprofilePage.focusNext(tvaInput) }
            KorrivantoCombobox {
                id: precisionCombobox
                objectName: "precisionCombobox"
                width: parent.width
                visible: Qt.platform.os === "android"
                placeholderText: "Précision GPS"
                model: myprofilePage.store.precisionModel
                textRole: "name"
                valueRole: "value"
                container: myprofilePage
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
