import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0
import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests
import "qrc:/js/Events.js" as Events

// The first screen without a session: book a taxi as a guest, or sign in.
KorrivantoPage {
    id: loginPage
    pageName: "Login"

    readonly property string locationMessage: "Korrivanto a besoin d'utiliser votre position même en arrière plan (lorsque celle-ci n'est pas à l'écran).\n\nClients : afin de vous permettre de suivre l'arrivée de votre chauffeur et accélérer votre prise de commande.\n\nChauffeurs : afin de vous transmettre les courses les plus adaptées à votre position et optimiser la collaboration au sein de votre groupement."
    property alias respawnPopin: respawnPopin

    function initView() {
        console.log("initView !")
        phoneInput.clearValue()
        passwordInput.clearValue()
        loginBlock.state = "hidden"
        loginOrOrderBlock.state = "showed"
        showPopin()
    }

    // Asks for the position until access is granted.
    function showPopin() {
        if (cm.checkLocationPermission())
            return
        main.showPopupDetailsImage("Géolocalisation", locationMessage, "qrc:/images/bglocation.png",
                                   "Politique de confidentialité", "Autoriser l'accès", true,
                                   function () { cm.requestLocationPermission() },
                                   function () {
                                       Qt.openUrlExternally(main.privacyPolicyUrl)
                                       respawnPopin.restart()
                                   })
    }

    function setFormEnabled(enabled) {
        phoneInput.enabled = enabled
        passwordInput.enabled = enabled
        loginButton.enabled = enabled
    }

    function afterHideLoader() { setFormEnabled(true) }

    function showForm() {
        setFormEnabled(true)
        loginOrOrderBlock.state = "hidden"
        loginBlock.state = "showed"
    }

    function showChoice() {
        setFormEnabled(false)
        loginBlock.state = "hidden"
        loginOrOrderBlock.state = "showed"
    }

    function signIn() {
        setFormEnabled(false)
        logo.forceActiveFocus()
        cm.login(phoneInput.getValue(), passwordInput.getValue())
    }

    function forgottenPassword() {
        main.showPopupDetailsInputTel("Votre numéro de téléphone.", "", "Annuler", "Envoyer", true,
                                      function (phone) {
                                          main.showLoader()
                                          cm.openThreadOne(Requests.recovery(phone))
                                      })
    }

    Connections {
        target: main.dataCore
        function onEmitEvent(functionName) {
            if (functionName === Events.HideLoaders)
                loginPage.afterHideLoader()
        }
    }

    Timer {
        id: respawnPopin
        interval: 1000
        onTriggered: loginPage.showPopin()
    }

    Image {
        id: logo
        objectName: "loginLogo"
        anchors.top: parent.top
        anchors.topMargin: StyleDalven.topMargin + 30 * StyleDalven.scale
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width * 0.6
        height: 80 * StyleDalven.scale
        source: "qrc:/images/Logo-long.png"
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: "Retour au choix"
        Accessible.onPressAction: loginPage.showChoice()
        MouseArea { anchors.fill: parent; onClicked: loginPage.showChoice() }
    }

    Column {
        id: loginOrOrderBlock
        objectName: "loginOrOrderBlock"
        anchors.centerIn: parent
        width: parent.width - 60 * StyleDalven.scale
        spacing: 20 * StyleDalven.scale
        state: "showed"
        states: [
            State { name: "showed"; PropertyChanges { target: loginOrOrderBlock; opacity: 1; visible: true } },
            State { name: "hidden"; PropertyChanges { target: loginOrOrderBlock; opacity: 0; visible: false } }
        ]

        Text {
            width: parent.width
            text: "Korrivanto"
            color: StyleDalven.white
            font: StyleDalven.fontHeading
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            width: parent.width
            text: "Réservez un taxi en quelques secondes ou gérez votre compte."
            color: StyleDalven.light_gray
            font: StyleDalven.fontTextMedium
            lineHeight: 1.4
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        KorrivantoButton {
            objectName: "orderButton"
            width: parent.width
            text: "Commander"
            onClicked: main.changePageTo("Client/Map")
        }
        KorrivantoButton {
            objectName: "myAccountButton"
            width: parent.width
            text: "Mon Compte"
            color: StyleDalven.darkButton_background
            textColor: StyleDalven.darkButton_text
            visible: main.dataCore.user_id === ""
            onClicked: loginPage.showForm()
        }
    }

    Column {
        id: loginBlock
        objectName: "loginBlock"
        anchors.centerIn: parent
        width: parent.width - 60 * StyleDalven.scale
        spacing: 16 * StyleDalven.scale
        state: "hidden"
        states: [
            State { name: "showed"; PropertyChanges { target: loginBlock; opacity: 1; visible: true } },
            State { name: "hidden"; PropertyChanges { target: loginBlock; opacity: 0; visible: false } }
        ]

        KorrivantoInput {
            id: phoneInput
            objectName: "phoneInput"
            width: parent.width
            placeholderText: "Téléphone"
            inputMethodHints: Qt.ImhDialableCharactersOnly
            enterkeyType: Qt.EnterKeyNext
            onAccepted: passwordInput.focusInput()
        }
        KorrivantoInput {
            id: passwordInput
            objectName: "passwordInput"
            width: parent.width
            placeholderText: "Mot de passe"
            isPassword: true
            enterkeyType: Qt.EnterKeyGo
            onAccepted: loginButton.tryClick()
        }
        KorrivantoButton {
            id: loginButton
            objectName: "loginButton"
            width: parent.width
            text: "Se Connecter"
            onClicked: loginPage.signIn()
        }
        Row {
            visible: false
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6 * StyleDalven.scale
            Text { text: "Vous n'avez pas de compte ?"; color: StyleDalven.light_gray; font: StyleDalven.fontText }
            Text { text: "S'inscrire"; color: StyleDalven.yellow; font: StyleDalven.fontTextUnderline }
        }
        Text {
            objectName: "forgottenPasswordLink"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Mot de passe oublié."
            color: StyleDalven.yellow
            font: StyleDalven.fontTextUnderline
            Accessible.role: Accessible.Link
            Accessible.name: text
            Accessible.onPressAction: loginPage.forgottenPassword()
            MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: loginPage.forgottenPassword() }
        }
    }
}
