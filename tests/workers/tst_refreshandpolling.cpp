/*
 * Tests ThreadWorker's login refresh pass and notification pass, each called once at a time on the
 * worker's thread, against WorkerFixture's recording front end and test HTTP server. Fixture seeds
 * the starting front end and hands the worker the fixture's properties manager. signInDriver
 * stores a signed-in driver in SettingsStore and mirrors it in the front end, and each test then
 * overrides single properties before calling refresh() or poll(). The assertions check the wait
 * each pass returns in milliseconds, the front-end calls recorded, and the requests the server
 * received. The notification tests install a QueueSource through PendingNotifications::setSource,
 * and cleanup removes it afterwards.
 */
#include "api/apiresult.h"
#include "backgroundsupport.h"
#include "core/settingsstore.h"
#include "korrivantoversion.h"
#include "workerfixture.h"
#include "workers/pendingnotifications.h"
#include "workers/threadworker.h"

#include <QFile>
#include <QQueue>
#include <QtTest>

using Answer = TestHttpServer::Answer;

namespace {

struct Fixture : WorkerFixture
{
    ThreadWorker worker;

    Fixture()
    {
        seedStartingFrontEnd(frontEnd);
        // The passes read front-end properties through the worker, so the manager is set before
        // any pass runs.
        worker.setPropertiesManager(&properties);
    }

    void set(const char *property, const QVariant &value)
    {
        // Writes onto the main data object, which is the one the passes read for connected,
        // driver_id, user_id, forground and canReload.
        RecordingFrontEnd::seed(frontEnd.mainData(), QString::fromLatin1(property), value);
    }

    void signInDriver()
    {
        // These are the values the refresh pass reads back: the token gates any request, driver_id
        // together with group selects get_dashboard, and latitude and longitude become the lat and
        // long fields.
        SettingsStore::setValues({{"token", "s3ssion-t0k"},
                                  {"driver_id", "7"},
                                  {"group", "g1"},
                                  {"latitude", 48.85},
                                  {"longitude", 2.35},
                                  {"app_version", KORRIVANTO_VERSION}});
        set("connected", true);
        set("driver_id", "7");
    }

    int refresh()
    {
        // The pass runs on the worker's own thread, and its return value is the wait in
        // milliseconds it asks for before the next pass.
        return onWorkerThread<int>([this] { return worker.loginRefreshPass(); });
    }
    int poll()
    {
        return onWorkerThread<int>([this] { return worker.notificationPass(); });
    }
};

class QueueSource : public PendingNotificationSource
{
public:
    QQueue<QString> pending;
    // Counts every call, empty queue included, so a test can prove the source was never consulted.
    int takes = 0;
    QString takePending() override
    {
        ++takes;
        // Gives empty text once the queue is drained, which the poller treats as nothing pending.
        return pending.isEmpty() ? QString() : pending.dequeue();
    }
};

} // namespace

// The login refresh and the notification poll, one pass at a time.
class TestRefreshAndPolling : public QObject
{
    Q_OBJECT

private slots:
    // The installed source is shared by the whole process, so each test starts without one.
    void cleanup() { PendingNotifications::setSource(nullptr); }

    // Which state logs the front end out, and when the worker looks again.
    void loginConsistency_data()
    {
        QTest::addColumn<bool>("forground");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("driverId"); // the front end's
        QTest::addColumn<bool>("loggedOut");
        QTest::newRow("background, working page, no id")
            << false << "Dashboard" << true << "" << false;
        QTest::newRow("working page, no id") << true << "Dashboard" << true << "" << true;
        QTest::newRow("working page, disconnected") << true << "Dashboard" << false << "7" << true;
        QTest::newRow("login page, disconnected, no id") << true << "Login" << false << "" << false;
        QTest::newRow("splash screen, disconnected, no id")
            << true << "SplashScreen" << false << "" << false;
        QTest::newRow("customer map, disconnected") << true << "Client/Map" << false << "" << false;
        QTest::newRow("terms page, disconnected") << true << "Client/CGU" << false << "" << false;
    }
    // Trace for "working page, no id": in front, Dashboard is not a signed-out page, driver_id is
    // empty and user_id was never set, so the pass calls logoutWithoutRequest and returns 5000.
    // For "customer map, disconnected", the signed-out page spares the logout and the disconnected
    // check returns 5000.
    void loginConsistency()
    {
        QFETCH(bool, forground);
        QFETCH(QString, page);
        QFETCH(bool, connected);
        QFETCH(QString, driverId);
        QFETCH(bool, loggedOut);
        Fixture f;
        f.signInDriver();
        f.set("forground", forground);
        f.set("connected", connected);
        f.set("driver_id", driverId);
        // The page is read from the main window, not from the main data object.
        RecordingFrontEnd::seed(f.frontEnd.mainWindow(), "currentPage", page);

        QStringList expected;
        // Two passes show that the check repeats: each pass that logs out adds one more
        // logoutWithoutRequest, and neither pass sends anything.
        for (int pass = 1; pass <= 2; ++pass) {
            QCOMPARE(f.refresh(), 5000);
            if (loggedOut)
                expected << "logoutWithoutRequest()";
            QCOMPARE(f.frontEnd.callTexts(), expected);
        }
        QCOMPARE(f.server.requestCount(), 0);
    }

    void nothingIsSentWithoutTokenOrReload_data()
    {
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("canReload");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("no token") << false << true << 5000;
        QTest::newRow("reload locked") << true << false << 10000;
    }
    // "no token" stops before any logging with 5000. "reload locked" passes the token check but
    // returns 10000 when canReload is false, and still sends nothing.
    void nothingIsSentWithoutTokenOrReload()
    {
        QFETCH(bool, token);
        QFETCH(bool, canReload);
        QFETCH(int, waitMs);
        Fixture f;
        f.signInDriver();
        if (!token)
            SettingsStore::setValue("token", QString());
        f.set("canReload", canReload);
        QCOMPARE(f.refresh(), waitMs);
        QCOMPARE(f.server.requestCount(), 0);
        QVERIFY(f.frontEnd.callTexts().isEmpty());
    }

    void refreshCarriesTheDeviceDescription_data()
    {
        QTest::addColumn<bool>("customer");
        QTest::newRow("driver") << false;
        QTest::newRow("customer") << true;
    }
    void refreshCarriesTheDeviceDescription()
    {
        QFETCH(bool, customer);
        Fixture f;
        f.signInDriver();
        // Clearing driver_id and group skips the get_dashboard request. The front end keeps
        // user_id "9", so it still has an id and is not logged out.
        if (customer) {
            SettingsStore::setValues({{"driver_id", ""}, {"group", ""}, {"user_id", "9"}});
            f.set("driver_id", "");
            f.set("user_id", "9");
        }
        LogCapture log;
        // A pass that chains a request returns the longer 10000 wait.
        QCOMPARE(f.refresh(), 10000);

        // The request name is the form's "p" value.
        QCOMPARE(f.server.requestNames(), QStringList{customer ? "user" : "get_dashboard"});
        const TestHttpServer::Request r = f.server.requests().first();
        QCOMPARE(r.path, customer ? QByteArray("/index_users.php") : QByteArray("/"));
        QCOMPARE(r.field("no_verif"), QStringLiteral("true"));
        QCOMPARE(r.field("appversion"), QStringLiteral(KORRIVANTO_VERSION));
        QCOMPARE(r.field("appname"), QStringLiteral("Korrivanto"));
        QCOMPARE(r.field("deviceOS"), QStringLiteral("desktop"));
        QVERIFY(!r.field("deviceSystemVersion").isEmpty());
        QCOMPARE(r.field("lat"), QStringLiteral("48.85"));
        QCOMPARE(r.field("long"), QStringLiteral("2.35"));
        QCOMPARE(r.hasField("isuser"), customer);
        if (customer)
            QCOMPARE(r.field("id"), QStringLiteral("9"));
        else
            QCOMPARE(r.field("driver_id"), QStringLiteral("7"));
        QVERIFY(!r.hasField("hideLoader"));
        QCOMPARE(f.frontEnd.callTexts(customer ? "setUserInfo" : "setDriverInfo").size(), 1);

        // The log shows the masked session text but never the stored token value.
        QCOMPARE(log.count("Send token for notification push..."), 1);
        QCOMPARE(log.count("SESSION: ***"), 1);
        QVERIFY(!log.text().contains("s3ssion-t0k"));
    }

    // Only a refused session ("403") logs out; "no_verif" spares every other failure.
    void refreshFailures_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("loggedOut");
        QTest::newRow("403") << QByteArray(R"({"status":"403"})") << true;
        QTest::newRow("500") << QByteArray(R"({"status":"500","message":"Panne"})") << false;
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << false;
    }
    // Every failing answer still yields 10000, because the pass returns before any answer is
    // handled. Only the "403" row should lead to the request-based logout.
    void refreshFailures()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, loggedOut);
        Fixture f;
        f.signInDriver();
        f.server.enqueue(Answer::json(answer));
        QCOMPARE(f.refresh(), 10000);
        QCOMPARE(f.frontEnd.callTexts("logout").size(), loggedOut ? 1 : 0);
        QCOMPARE(f.frontEnd.callTexts("logoutWithoutRequest").size(), 0);
    }

    void pendingNotificationOpensThePopup_data()
    {
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QStringList>("calls");
        // The popup arguments are the title, the body, the url and the read flag, in that order.
        const QString popup = QStringLiteral("showNotificationPopup(Notification reçue !,%1)");
        QTest::newRow("complete")
            << R"({"aps":{"alert":{"body":"Nouvelle course"}},"url":"app?type=book","read":"0"})"
            << QStringList{popup.arg("Nouvelle course,app?type=book,0")};
        // A boolean read flag is passed on as the text "true".
        QTest::newRow("read as a boolean")
            << R"({"aps":{"alert":{"body":"B"}},"url":"u","read":true})"
            << QStringList{popup.arg("B,u,true")};
        // Rows without both "aps" and "url", rows with unparseable text and rows with empty text
        // open no popup.
        QTest::newRow("without url") << R"({"aps":{"alert":{"body":"B"}}})" << QStringList();
        QTest::newRow("without aps") << R"({"url":"u"})" << QStringList();
        QTest::newRow("not JSON") << "garbage" << QStringList();
        QTest::newRow("nothing pending") << "" << QStringList();
    }
    void pendingNotificationOpensThePopup()
    {
        QFETCH(QString, pending);
        QFETCH(QStringList, calls);
        Fixture f;
        auto source = std::make_shared<QueueSource>();
        source->pending.enqueue(pending);
        PendingNotifications::setSource(source);
        f.set("connected", true);
        QCOMPARE(f.poll(), 5000);
        QCOMPARE(f.frontEnd.callTexts(), calls);
    }

    // A disconnected pass returns before asking the source, so takes stays 0 and the notification
    // stays queued.
    void disconnectedPollLeavesNotificationsPending()
    {
        Fixture f;
        auto source = std::make_shared<QueueSource>();
        source->pending.enqueue(R"({"aps":{"alert":{"body":"B"}},"url":"u","read":"0"})");
        PendingNotifications::setSource(source);
        QCOMPARE(f.poll(), 5000);
        QCOMPARE(source->takes, 0);
        QVERIFY(f.frontEnd.callTexts().isEmpty());
        // The desktop has no source at all.
        PendingNotifications::setSource(nullptr);
        f.set("connected", true);
        // With no source installed, take() gives empty text and the pass shows nothing.
        QCOMPARE(f.poll(), 5000);
        QVERIFY(f.frontEnd.callTexts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRefreshAndPolling)
#include "tst_refreshandpolling.moc"
