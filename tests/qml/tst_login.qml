import QtQuick 2.15
import QtTest 1.2
import KorrivantoTest 1.0

WindowTestCase {
    name: "Login"

    function openLogin() {
        window.changePageTo("Login")
        // The location notice comes first on a device without the permission.
        tryCompare(item("popup"), "state", "show")
        tap("popupOk")
        compare(callCount("requestLocationPermission"), 1)
    }

    function openForm() {
        openLogin()
        tap("myAccountButton")
        verify(item("loginBlock").visible)
        verify(!item("loginOrOrderBlock").visible)
    }

    function test_locationNoticeAsksForThePosition() {
        window.changePageTo("Login")
        compare(item("popup").title, "Géolocalisation")
        compare(item("popup").imageUrl, "qrc:/images/bglocation.png")
        compare(item("popupCancel").text, "Politique de confidentialité")
        compare(item("popupOk").text, "Autoriser l'accès")
        verify(item("popupMessage").text.indexOf("Chauffeurs : afin de vous transmettre") !== -1)
    }

    function test_locationNoticeComesBackAfterThePolicy() {
        window.changePageTo("Login")
        var login = page("Login")
        login.respawnPopin.interval = 10
        // The policy opens in the browser; the page itself is what matters here.
        window.privacyPolicyUrl = "about:blank"
        tap("popupCancel")
        compare(item("popup").state, "hidden")
        tryCompare(item("popup"), "state", "show")
    }

    function test_theChoiceComesFirst() {
        openLogin()
        verify(item("loginOrOrderBlock").visible)
        verify(!item("loginBlock").visible)
        tap("orderButton")
        compare(window.currentPage, "Client/Map")
    }

    function test_myAccountHidesOnceACustomerIsKnown() {
        openLogin()
        verify(item("myAccountButton").visible)
        store.user_id = "9"
        verify(!item("myAccountButton").visible)
    }

    function test_signInSendsOnceUntilTheAnswer() {
        openForm()
        item("phoneInput").setValue("0600000001")
        item("passwordInput").setValue("demo")
        tap("loginButton")
        wait(1100) // past the button's one-second guard: only the disabled form stops a second try
        mouseClick(item("loginButton"))
        compare(cm.callsNamed("login"), [["0600000001", "demo"]])
        verify(!item("loginButton").enabled)
        verify(!item("phoneInput").enabled)
        verify(!item("passwordInput").enabled)

        store.hideLoaders()
        verify(item("loginButton").enabled)
        verify(item("phoneInput").enabled)
        compare(item("phoneInput").getValue(), "0600000001", "a refused sign-in keeps the values")
    }

    function test_enterMovesFromPhoneToPassword() {
        openForm()
        item("phoneInput").focusInput()
        keyClick(Qt.Key_0)
        keyClick(Qt.Key_Return)
        verify(item("passwordInput").hasFocus)
        verify(item("passwordInput").isPassword)
    }

    function test_tappingTheLogoReturnsToTheChoice() {
        openForm()
        tap("loginLogo")
        verify(item("loginOrOrderBlock").visible)
        verify(!item("loginBlock").visible)
        verify(!item("loginButton").enabled)
    }

    function test_showingThePageAgainEmptiesTheForm() {
        openForm()
        item("phoneInput").setValue("0600000001")
        window.changePageTo("Login")
        compare(item("phoneInput").getValue(), "")
        verify(item("loginOrOrderBlock").visible)
    }

    function test_forgottenPasswordSendsRecovery() {
        openForm()
        tap("forgottenPasswordLink")
        var popup = item("popup")
        compare(popup.title, "Votre numéro de téléphone.")
        compare(item("popupOk").text, "Envoyer")
        compare(item("popupInput").inputMethodHints, Qt.ImhDialableCharactersOnly)
        item("popupInput").setValue("0611223344")
        tap("popupOk")
        var recovery = requests("recovery")
        compare(recovery.length, 1)
        compare(recovery[0].phone, "0611223344")
        compare(recovery[0].fill, "")
        verify(window.loaderShowed())
    }

    function test_tapOutsideAFieldTakesItsFocus() {
        openForm()
        item("phoneInput").focusInput()
        verify(item("phoneInput").hasFocus)
        var login = page("Login")
        mouseClick(login, login.width / 2, login.height - 10)
        verify(!item("phoneInput").hasFocus)
    }
}
