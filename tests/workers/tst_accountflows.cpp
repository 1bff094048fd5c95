/*
 * Drives the account flows end to end, from ContentManager's login, registration and openThreadOne
 * calls through the data worker to the loopback server and the recording front end. Each test
 * scripts the server's answers by request name, or queues them in order, and then waits for the
 * workers to go idle. It then checks three things: the requests the server got and their fields,
 * the values left in SettingsStore, and the front-end calls in the order they were recorded. The
 * start-up login check skips ContentManager and starts the CHECKLOGIN worker directly through
 * ThreadManager.
 */
#include "bridge/contentmanager.h"
#include "core/settingsstore.h"
#include "workerfixture.h"
#include "workers/threadmanager.h"

#include <QtTest>

using Answer = TestHttpServer::Answer;

// The account flows end to end: cm's operations, the data worker, the loopback
// server and the recording front end.
class TestAccountFlows : public QObject
{
    Q_OBJECT

    struct Flow : WorkerFixture
    {
        // Flow adds a ContentManager wired to the fixture's properties, so cm's operations reach
        // the same recording front end and server.
        ContentManager cm;
        Flow() { cm.setPropertiesManager(&properties); }
    };

    // Returns the first recorded request whose "p" matches. If none does, it returns a
    // default-constructed Request, so the field checks that follow fail instead of crashing.
    static TestHttpServer::Request requestNamed(const TestHttpServer &server, const QString &p)
    {
        for (const auto &r : server.requests()) {
            if (r.p() == p)
                return r;
        }
        return {};
    }

private slots:
    void driverLoginChainsDashboardAndPushToken()
    {
        Flow f;
        f.server.answerFor(
            "login_driver",
            Answer::json(R"({"status":"200","token":123456,"user_id":"42","group":"7"})"));
        f.server.answerFor(
            "get_dashboard",
            Answer::json(R"({"status":"200","radioStatus":"0","data":{"status":"Libre"}})"));
        // A single login call sets off the whole chain: login, then dashboard, then push token.
        // waitForIdle returns only when every worker in it has ended.
        f.cm.login("0612345678", "pw");
        QVERIFY(f.waitForIdle());

        QCOMPARE(f.server.requestNames(),
                 (QStringList{"login_driver", "get_dashboard", "set_token_driver"}));
        const auto login = requestNamed(f.server, "login_driver");
        QCOMPARE(login.field("phone"), QStringLiteral("0612345678"));
        QCOMPARE(login.field("password"), QStringLiteral("pw"));
        const auto dashboard = requestNamed(f.server, "get_dashboard");
        QCOMPARE(dashboard.field("driver_id"), QStringLiteral("42"));
        QCOMPARE(dashboard.field("hideLoader"), QStringLiteral("1"));
        // The token from the login answer is a JSON number (123456), but it goes back in the
        // Authorization header as its text.
        QCOMPARE(dashboard.header("Authorization"), QByteArray("123456"));
        const auto token = requestNamed(f.server, "set_token_driver");
        // The push token sent at login is "-1", and the same value goes to the front end as
        // tokenNotification.
        QCOMPARE(token.field("token"), QStringLiteral("-1"));
        QCOMPARE(token.field("type"), QStringLiteral("desktop"));
        QCOMPARE(token.field("driver_id"), QStringLiteral("42"));

        QCOMPARE(SettingsStore::value(SettingsKey::Token), QStringLiteral("123456"));
        QCOMPARE(SettingsStore::value(SettingsKey::DriverId), QStringLiteral("42"));
        // A driver login stores a driver id and leaves the customer id empty.
        QCOMPARE(SettingsStore::value(SettingsKey::UserId), QString());
        QCOMPARE(SettingsStore::value(SettingsKey::Group), QStringLiteral("7"));

        const QStringList texts = f.frontEnd.texts();
        // The loader is shown before anything else the login chain does.
        QCOMPARE(texts.first(), QStringLiteral("mainWindow.showLoader()"));
        for (const char *call :
             {"mainData.setProperty(driver_id,42)", "mainData.setProperty(group,7)",
              "mainData.setConnected(true)", "mainWindow.changePage(Dashboard,false,undefined)",
              "mainWindow.setProperty(tokenNotification,-1)"})
            QVERIFY2(texts.contains(QString::fromUtf8(call)), call);
        // The connected flag must be set before the page change to the dashboard.
        QVERIFY(texts.indexOf("mainData.setConnected(true)") <
                texts.indexOf("mainWindow.changePage(Dashboard,false,undefined)"));
        const auto info = f.frontEnd.callsNamed("setDriverInfo");
        QCOMPARE(info.size(), 1);
        QCOMPARE(WorkerFixture::jsonArgument(info.at(0))
                     .value("data")
                     .toObject()
                     .value("status")
                     .toString(),
                 QStringLiteral("Libre"));
        // The dashboard answer has radioStatus "0", so the radio is never started.
        QCOMPARE(f.frontEnd.count("initRadio"), 0);
    }

    void customerAccountRetriesAsCustomerLogin_data()
    {
        QTest::addColumn<bool>("customerAccepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void customerAccountRetriesAsCustomerLogin()
    {
        QFETCH(bool, customerAccepted);
        Flow f;
        // Status 201 from the driver login makes the worker try the same credentials again as a
        // customer login.
        f.server.answerFor("login_driver", Answer::json(R"({"status":"201"})"));
        f.server.answerFor(
            "login_user",
            customerAccepted
                ? Answer::json(R"({"status":"200","token":"t-u","user_id":"77"})")
                : Answer::json(R"({"status":"500","message":"Mot de passe incorrect"})"));
        // The password holds "&" and "=", to check that the form encoding keeps it whole in the
        // retry.
        f.cm.login("0700000000", "p&ss=1");
        QVERIFY(f.waitForIdle());

        const auto retry = requestNamed(f.server, "login_user");
        // The customer retry goes to a different path and carries isuser=1.
        QCOMPARE(retry.path, QByteArray("/index_users.php"));
        QCOMPARE(retry.field("isuser"), QStringLiteral("1"));
        QCOMPARE(retry.field("phone"), QStringLiteral("0700000000"));
        QCOMPARE(retry.field("password"), QStringLiteral("p&ss=1"));
        if (customerAccepted) {
            // An accepted customer login fetches the user and then registers the push token, the
            // customer counterparts of get_dashboard and set_token_driver.
            QCOMPARE(f.server.requestNames(),
                     (QStringList{"login_driver", "login_user", "user", "set_token_user"}));
            QCOMPARE(SettingsStore::value(SettingsKey::UserId), QStringLiteral("77"));
            QCOMPARE(SettingsStore::value(SettingsKey::DriverId), QString());
            QCOMPARE(SettingsStore::value(SettingsKey::Token), QStringLiteral("t-u"));
            const auto user = requestNamed(f.server, "user");
            QCOMPARE(user.field("id"), QStringLiteral("77"));
            QCOMPARE(user.field("hideLoader"), QStringLiteral("1"));
            QVERIFY(
                f.frontEnd.texts().contains("mainWindow.changePage(Client/Map,false,undefined)"));
            QCOMPARE(requestNamed(f.server, "set_token_user").field("token"), QStringLiteral("-1"));
        } else {
            // A refused customer login stops after the retry and shows a single error.
            QCOMPARE(f.server.requestNames(), (QStringList{"login_driver", "login_user"}));
            // Only the customer path hides the loaders: the driver path left them to it.
            QCOMPARE(f.frontEnd.count("hideLoaders"), 1);
            QCOMPARE(f.frontEnd.count("showError"), 1);
        }
    }

    void refusedSessionLogsOutEvenWithoutChecking_data()
    {
        QTest::addColumn<QVariantMap>("form");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("logsOut");
        QTest::addColumn<bool>("driverInfo");
        // A form marked no_verif is logged out only on 403. A checked form is logged out on any
        // failure, such as 500. A good answer fills the driver info.
        const QVariantMap noVerif{{"p", "get_dashboard"}, {"no_verif", "true"}, {"driver_id", "1"}};
        const QVariantMap checked{{"p", "get_dashboard"}, {"driver_id", "1"}};
        QTest::newRow("403 with no_verif")
            << noVerif << QByteArray(R"({"status":"403"})") << true << false;
        QTest::newRow("500 with no_verif")
            << noVerif << QByteArray(R"({"status":"500"})") << false << false;
        QTest::newRow("500 checked")
            << checked << QByteArray(R"({"status":"500"})") << true << false;
        QTest::newRow("200") << checked << QByteArray(R"({"status":"200","data":{}})") << false
                             << true;
        // A customer request ("p" user, isuser 1) is logged out on 403 the same way.
        QTest::newRow("customer 403")
            << QVariantMap{{"p", "user"}, {"isuser", 1}, {"id", "9"}, {"no_verif", "true"}}
            << QByteArray(R"({"status":"403"})") << true << false;
    }
    void refusedSessionLogsOutEvenWithoutChecking()
    {
        QFETCH(QVariantMap, form);
        QFETCH(QByteArray, answer);
        QFETCH(bool, logsOut);
        QFETCH(bool, driverInfo);
        Flow f;
        // enqueue hands out answers in order, whatever the request is named, so the single request
        // here gets this answer.
        f.server.enqueue(Answer::json(answer));
        f.cm.openThreadOne(form);
        QVERIFY(f.waitForIdle());
        QCOMPARE(f.frontEnd.count("logout"), logsOut ? 1 : 0);
        if (logsOut) {
            const QStringList names = f.frontEnd.names();
            // A logout ends with exactly these two calls, logout then hideLoaders, and never fills
            // the user info.
            QCOMPARE(names.mid(names.size() - 2),
                     (QStringList{"mainData.logout", "mainData.hideLoaders"}));
            QCOMPARE(f.frontEnd.count("setUserInfo"), 0);
        }
        QCOMPARE(f.frontEnd.count("setDriverInfo"), driverInfo ? 1 : 0);
    }

    void tokensAreStoredAsTheirText_data()
    {
        QTest::addColumn<QString>("p");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("register, string")
            << "register" << QByteArray(R"({"status":"200","token":"abc"})") << "abc";
        QTest::newRow("register, number")
            << "register" << QByteArray(R"({"status":"200","token":98765})") << "98765";
        QTest::newRow("login, string")
            << "login_driver" << QByteArray(R"({"status":"200","token":"abc","user_id":"1"})")
            << "abc";
        // 9876543210 is too large for a 32-bit int, so storing it as text must keep every digit.
        QTest::newRow("login, large number")
            << "login_driver" << QByteArray(R"({"status":"200","token":9876543210,"user_id":"1"})")
            << "9876543210";
    }
    void tokensAreStoredAsTheirText()
    {
        QFETCH(QString, p);
        QFETCH(QByteArray, answer);
        QFETCH(QString, stored);
        Flow f;
        f.server.answerFor(p, Answer::json(answer));
        if (p == QLatin1String("register"))
            f.cm.registerUser("a@b.fr", "pw");
        else
            f.cm.login("06", "pw");
        QVERIFY(f.waitForIdle());
        QCOMPARE(SettingsStore::value(SettingsKey::Token), stored);
        if (p == QLatin1String("register")) {
            // A registration is followed by a second request with no "p" at all. The empty string
            // in the list stands for that missing name, and the request is told apart by
            // type=userinfo.
            QCOMPARE(f.server.requestNames(), (QStringList{"register", QString()}));
            QCOMPARE(f.server.requests().at(1).field("type"), QStringLiteral("userinfo"));
            QCOMPARE(f.frontEnd.count("validRegister"), 1);
        }
    }

    void failedRegistrationIsReported()
    {
        Flow f;
        f.server.answerFor("register",
                           Answer::json(R"({"status":"400","message":"Déjà inscrit"})"));
        f.cm.registerUser("a@b.fr", "pw");
        QVERIFY(f.waitForIdle());
        QCOMPARE(f.server.requestNames(), QStringList{"register"});
        const QStringList names = f.frontEnd.names();
        // A refused registration ends with errorRegister then hideLoaders, and stores no token.
        QCOMPARE(names.mid(names.size() - 2),
                 (QStringList{"mainData.errorRegister", "mainData.hideLoaders"}));
        QCOMPARE(SettingsStore::value(SettingsKey::Token), QString());
    }

    void radioStartsOnlyWhenWanted_data()
    {
        QTest::addColumn<QString>("radioStatus");
        QTest::addColumn<QString>("radioOn");
        QTest::addColumn<int>("starts");
        QTest::newRow("on server, on here") << "1"
                                            << "on" << 1;
        QTest::newRow("on server, off here") << "1"
                                             << "off" << 0;
        QTest::newRow("off server") << "0"
                                    << "on" << 0;
        // With no RadioOn setting the radio counts as wanted, so it starts when the server reports
        // it on.
        QTest::newRow("on server, setting absent") << "1" << QString() << 1;
    }
    void radioStartsOnlyWhenWanted()
    {
        QFETCH(QString, radioStatus);
        QFETCH(QString, radioOn);
        QFETCH(int, starts);
        Flow f;
        // A null radioOn means the setting is left unset rather than set to empty text.
        if (!radioOn.isNull())
            SettingsStore::setValue(SettingsKey::RadioOn, radioOn);
        f.server.enqueue(
            Answer::json(QStringLiteral(R"({"status":"200","radioStatus":"%1","data":{}})")
                             .arg(radioStatus)
                             .toUtf8()));
        f.cm.openThreadOne({{"p", "get_dashboard"}, {"driver_id", "1"}, {"hideLoader", "1"}});
        QVERIFY(f.waitForIdle());
        QCOMPARE(f.frontEnd.count("initRadio"), starts);
    }

    void loginCheckAtStartUp_data()
    {
        QTest::addColumn<QString>("driverId");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("page");
        const QByteArray ok(R"({"status":"200","data":{}})");
        // When both ids are stored, only the driver is checked. The customer id is ignored.
        QTest::newRow("both ids: only the driver")
            << "5"
            << "9" << ok << QStringList{"get_dashboard", "set_token_driver"} << "Dashboard";
        QTest::newRow("customer") << QString() << "9" << ok << QStringList{"user", "set_token_user"}
                                  << "Client/Map";
        // A refused check sends only the dashboard request and falls back to the Login page,
        // without registering a token.
        QTest::newRow("refused") << "5" << QString() << QByteArray(R"({"status":"500"})")
                                 << QStringList{"get_dashboard"} << "Login";
    }
    void loginCheckAtStartUp()
    {
        QFETCH(QString, driverId);
        QFETCH(QString, userId);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, requests);
        QFETCH(QString, page);
        // A plain WorkerFixture is enough here, because the check runs as a worker and needs no
        // ContentManager.
        WorkerFixture f;
        SettingsStore::setValues({{SettingsKey::Token, "tok"},
                                  {SettingsKey::DriverId, driverId},
                                  {SettingsKey::UserId, userId},
                                  {SettingsKey::Group, "3"}});
        f.server.enqueue(Answer::json(answer));
        // startWorker returns the worker's thread, and waitForThread blocks until that thread
        // ends.
        QVERIFY(WorkerFixture::waitForThread(
            ThreadManager().startWorker(ThreadManager::CHECKLOGIN, &f.properties)));
        QCOMPARE(f.server.requestNames(), requests);
        // The first request carries the stored token "tok" as its Authorization header.
        QCOMPARE(f.server.requests().at(0).header("Authorization"), QByteArray("tok"));
        QVERIFY(f.frontEnd.texts().contains("mainWindow.setProperty(currentPage," + page + ")"));
        QCOMPARE(f.frontEnd.texts().first(), QStringLiteral("mainWindow.showLoader()"));
        if (requests.size() > 1) {
            const auto token = f.server.requests().at(1);
            // At start-up the token field is sent but left empty. hasField tells an empty field
            // apart from a missing one, since both read back as an empty string.
            QCOMPARE(token.field("token"), QString());
            QVERIFY(token.hasField("token"));
            QCOMPARE(token.field("type"), QStringLiteral("desktop"));
        }
    }
};

QTEST_MAIN(TestAccountFlows)
#include "tst_accountflows.moc"
