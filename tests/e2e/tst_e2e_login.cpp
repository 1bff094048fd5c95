/*
 * Drives the real front end through its login page against one dispatch server that `LocalApi`
 * starts for the whole test case and announces to the program through `KORRIVANTO_API_URL`. Each
 * test builds a fresh `FrontEndSession` after deleting the stored settings file, so it starts on
 * the login page. Helpers click and type into items found by object name, as a user would, and
 * `call` runs functions of the window's root object. `cleanup` saves a screenshot of a failed test
 * before destroying the session, and the server's data carries over from one test to the next.
 */
#include "frontendsession.h"

#include "core/settingsstore.h"

// Signing in from the login page against the local dispatch server.
class TestE2ELogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalApi> m_api;
    std::unique_ptr<FrontEndSession> m_session;

    FrontEndSession &openLoginPage()
    {
        // Removing the settings file drops any login stored by an earlier test, so the new window
        // picks the login page and not the splash screen.
        QFile::remove(SettingsStore::filePath());
        // `cleanup` resets the session after every test, so no earlier window is still alive when
        // this one is built.
        m_session = std::make_unique<FrontEndSession>();
        FrontEndSession &s = *m_session;
        s.waitForLoginPage();
        return s;
    }

    // Runs a function of the window's root object with up to three `QVariant` arguments. Slots
    // left default-constructed count as absent, and `result` stays invalid when the call fails.
    // For example, `{"MyProfile", false, "undefined"}` fills all three slots.
    static QVariant call(FrontEndSession &s, const char *function, const QVariantList &args = {})
    {
        QVariant result;
        QGenericArgument a[3];
        for (int i = 0; i < args.size(); ++i)
            a[i] = Q_ARG(QVariant, args[i]);
        QMetaObject::invokeMethod(s.window(), function, Q_RETURN_ARG(QVariant, result), a[0], a[1],
                                  a[2]);
        return result;
    }

    static QString driverField(FrontEndSession &s, const char *name)
    {
        // Reads one field, as text, of the driver object that the store keeps in `currentDriver`.
        return qvariant_cast<QObject *>(s.store()->property("currentDriver"))
            ->property(name)
            .toString();
    }

    // The demo driver is offered a new order right after signing in: the offer
    // card covers the window until it is closed.
    static void closeOffer(FrontEndSession &s)
    {
        // The session answer asks for offers before the dashboard shows.
        QVERIFY(s.waitIdle());
        QQuickItem *offer = s.item(QStringLiteral("newOrderPopup"));
        // The offer is closed only when it is shown. When it is absent or hidden, there is nothing
        // in the way.
        if (offer && offer->property("state").toString() == QLatin1String("show"))
            QVERIFY(s.click(QStringLiteral("newOrderClose")));
    }

    // Réglages in the driver's menu asks the server for the driver's record.
    static void reloadDriver(FrontEndSession &s)
    {
        closeOffer(s);
        // The menu is opened through the window's function, so the only click needed is on its
        // entry.
        call(s, "showLeftMenu");
        QVERIFY(s.click(QStringLiteral("menuSettings")));
    }

    void signIn(FrontEndSession &s, const QString &phone, const QString &password)
    {
        // Each step returns from `signIn` at its first failure, so later steps never type into a
        // page that did not open.
        QVERIFY(s.click(QStringLiteral("myAccountButton")));
        QVERIFY(s.type(QStringLiteral("phoneInput"), phone));
        QVERIFY(s.type(QStringLiteral("passwordInput"), password));
        QVERIFY(s.click(QStringLiteral("loginButton")));
    }

private slots:
    void initTestCase()
    {
        // Test mode and the two names are set before any session exists, because Qt derives its
        // standard locations from them.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setApplicationName(QStringLiteral("Korrivanto"));
        // One server serves every test, and its database is reset only when it starts. A test
        // therefore sees what earlier tests changed on the server.
        m_api = std::make_unique<LocalApi>();
        QVERIFY(m_api->start());
    }

    void cleanup()
    {
        // The screenshot is taken before the reset, while the failed window still exists.
        if (QTest::currentTestFailed() && m_session)
            m_session->saveScreenshot(QString::fromLatin1(QTest::currentTestFunction()));
        m_session.reset();
    }

    // Members go in reverse order, so the server process stops before its temporary folder is
    // removed.
    void cleanupTestCase() { m_api.reset(); }

    void demoDriverReachesTheDashboard()
    {
        FrontEndSession &s = openLoginPage();
        signIn(s, QStringLiteral("0611223344"), QStringLiteral("demo-taxi"));
        QTRY_COMPARE_WITH_TIMEOUT(s.currentPage(), QStringLiteral("Dashboard"), 15000);
        QVERIFY(!s.store()->property("driver_id").toString().isEmpty());
        QTRY_VERIFY(s.item(QStringLiteral("tabSelector"))->isVisible());
        // The driver id is also written to the settings file, which is what
        // `storedLoginShowsTheSplashThenTheDashboard` starts from.
        QCOMPARE(SettingsStore::value(SettingsKey::DriverId),
                 s.store()->property("driver_id").toString());
    }

    void demoCustomerReachesTheBookingMap()
    {
        FrontEndSession &s = openLoginPage();
        signIn(s, QStringLiteral("0655443322"), QStringLiteral("demo-client"));
        QTRY_COMPARE_WITH_TIMEOUT(s.currentPage(), QStringLiteral("Client/Map"), 15000);
        QVERIFY(!s.store()->property("user_id").toString().isEmpty());
        QVERIFY(!s.item(QStringLiteral("tabSelector"))->isVisible());
    }

    void wrongPasswordShowsTheServersMessage()
    {
        FrontEndSession &s = openLoginPage();
        signIn(s, QStringLiteral("0611223344"), QStringLiteral("not-the-password"));
        QQuickItem *toast = s.item(QStringLiteral("bottomToast"));
        QVERIFY(toast);
        // The toast shows only once the server's refusal comes back, hence the long wait.
        QTRY_COMPARE_WITH_TIMEOUT(toast->property("state").toString(), QStringLiteral("show"),
                                  15000);
        QCOMPARE(toast->property("title").toString(), QStringLiteral("Erreur"));
        QCOMPARE(s.item(QStringLiteral("toastMessage"))->property("text").toString(),
                 QStringLiteral("Identifiant ou mot de passe incorrect."));
        // The button is enabled again only after the answer arrives, and the typed phone number
        // stays in its field.
        QTRY_VERIFY(s.item(QStringLiteral("loginButton"))->isEnabled());
        QVERIFY(s.item(QStringLiteral("phoneInput"))->isEnabled());
        QCOMPARE(s.currentPage(), QStringLiteral("Login"));
        QCOMPARE(s.item(QStringLiteral("phoneInput"))->property("text").toString(),
                 QStringLiteral("0611223344"));
    }

    void storedLoginShowsTheSplashThenTheDashboard()
    {
        {
            // The first session lives in its own block and is reset explicitly. Its destructor
            // then waits for running requests, and the reference `first` cannot be used once the
            // window is gone.
            FrontEndSession &first = openLoginPage();
            signIn(first, QStringLiteral("0611223344"), QStringLiteral("demo-taxi"));
            QTRY_COMPARE_WITH_TIMEOUT(first.currentPage(), QStringLiteral("Dashboard"), 15000);
            m_session.reset();
        }
        // The session is built directly, not through `openLoginPage`, so the stored login
        // survives.
        m_session = std::make_unique<FrontEndSession>();
        FrontEndSession &s = *m_session;
        // This is compared without waiting: the constructor has already chosen the first page
        // before any event runs.
        QCOMPARE(s.currentPage(), QStringLiteral("SplashScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(s.currentPage(), QStringLiteral("Dashboard"), 15000);
        // The history holds only the dashboard, so the splash page is not one the user can go back
        // to.
        QCOMPARE(s.window()->property("historyPages").toStringList(),
                 QStringList{QStringLiteral("Dashboard")});
    }

    void driverUpdatesTheProfile()
    {
        FrontEndSession &s = openLoginPage();
        signIn(s, QStringLiteral("0611223344"), QStringLiteral("demo-taxi"));
        QTRY_COMPARE_WITH_TIMEOUT(s.currentPage(), QStringLiteral("Dashboard"), 15000);
        reloadDriver(s);
        QTRY_COMPARE_WITH_TIMEOUT(driverField(s, "driver_lastname"), QStringLiteral("Durand"),
                                  15000);

        // The three arguments fill every slot that `call` offers.
        call(s, "changePage", {QStringLiteral("MyProfile"), false, QStringLiteral("undefined")});
        QTRY_COMPARE(s.item(QStringLiteral("lastnameInput"))->property("text").toString(),
                     QStringLiteral("Durand"));
        QCOMPARE(s.item(QStringLiteral("profileInitials"))->property("text").toString(),
                 QStringLiteral("CD"));
        // The field is emptied first so that the typed name replaces the old one instead of
        // joining it.
        QVERIFY(QMetaObject::invokeMethod(s.item(QStringLiteral("lastnameInput")), "clearValue"));
        QVERIFY(s.type(QStringLiteral("lastnameInput"), QStringLiteral("Martin")));
        QVERIFY(s.click(QStringLiteral("saveProfileButton")));
        QQuickItem *toast = s.item(QStringLiteral("bottomToast"));
        QTRY_COMPARE_WITH_TIMEOUT(toast->property("title").toString(),
                                  QStringLiteral("Information"), 15000);
        QCOMPARE(s.item(QStringLiteral("toastMessage"))->property("text").toString(),
                 QStringLiteral("Votre profil a été mis à jour."));

        // What the server kept comes back with the next record.
        qvariant_cast<QObject *>(s.store()->property("currentDriver"))
            ->setProperty("driver_lastname", QString());
        // The local value was blanked just before, so reading "Martin" here can only come from the
        // server's record.
        reloadDriver(s);
        QTRY_COMPARE_WITH_TIMEOUT(driverField(s, "driver_lastname"), QStringLiteral("Martin"),
                                  15000);
    }
};

QTEST_MAIN(TestE2ELogin)
#include "tst_e2e_login.moc"
