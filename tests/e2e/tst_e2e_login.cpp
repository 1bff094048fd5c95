#include "frontendsession.h"

#include "core/settingsstore.h"

#include <QTemporaryDir>

// Signing in from the login page against the local dispatch server.
class TestE2ELogin : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    std::unique_ptr<DispatchServerProcess> m_server;
    std::unique_ptr<FrontEndSession> m_session;

    FrontEndSession &openLoginPage()
    {
        QFile::remove(SettingsStore::filePath());
        m_session = std::make_unique<FrontEndSession>();
        FrontEndSession &s = *m_session;
        [&] {
            QVERIFY(s.window());
            QTRY_COMPARE(s.currentPage(), QStringLiteral("Login"));
            QVERIFY(QTest::qWaitForWindowExposed(s.window()));
            s.dismissLocationNotice();
        }();
        return s;
    }

    void signIn(FrontEndSession &s, const QString &phone, const QString &password)
    {
        QVERIFY(s.click(QStringLiteral("myAccountButton")));
        QVERIFY(s.type(QStringLiteral("phoneInput"), phone));
        QVERIFY(s.type(QStringLiteral("passwordInput"), password));
        QVERIFY(s.click(QStringLiteral("loginButton")));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setApplicationName(QStringLiteral("Korrivanto"));
        QVERIFY(m_folder.isValid());
        m_server = std::make_unique<DispatchServerProcess>();
        QVERIFY(m_server->start(m_folder.path()));
        qputenv("KORRIVANTO_API_URL", m_server->url().toUtf8());
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() && m_session)
            m_session->saveScreenshot(QString::fromLatin1(QTest::currentTestFunction()));
        m_session.reset();
    }

    void cleanupTestCase() { m_server.reset(); }

    void demoDriverReachesTheDashboard()
    {
        FrontEndSession &s = openLoginPage();
        signIn(s, QStringLiteral("0611223344"), QStringLiteral("demo-taxi"));
        QTRY_COMPARE_WITH_TIMEOUT(s.currentPage(), QStringLiteral("Dashboard"), 15000);
        QVERIFY(!s.store()->property("driver_id").toString().isEmpty());
        QTRY_VERIFY(s.item(QStringLiteral("tabSelector"))->isVisible());
        QCOMPARE(SettingsStore::value(SettingsKey::DriverId), s.store()->property("driver_id").toString());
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
        QTRY_COMPARE_WITH_TIMEOUT(toast->property("state").toString(), QStringLiteral("show"), 15000);
        QCOMPARE(toast->property("title").toString(), QStringLiteral("Erreur"));
        QCOMPARE(s.item(QStringLiteral("toastMessage"))->property("text").toString(),
                 QStringLiteral("Identifiant ou mot de passe incorrect."));
        QTRY_VERIFY(s.item(QStringLiteral("loginButton"))->isEnabled());
        QVERIFY(s.item(QStringLiteral("phoneInput"))->isEnabled());
        QCOMPARE(s.currentPage(), QStringLiteral("Login"));
        QCOMPARE(s.item(QStringLiteral("phoneInput"))->property("text").toString(), QStringLiteral("0611223344"));
    }
};

QTEST_MAIN(TestE2ELogin)
#include "tst_e2e_login.moc"
