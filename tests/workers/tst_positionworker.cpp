/*
 * Tests the position worker through one pass at a time and then as the endless job.
 * PositionFixture sets up a signed-in driver, the stored coordinates, a loopback socket standing
 * for the registry and a clock fixed at Now, and it restores the static ports and clock when
 * destroyed. pass() runs ThreadWorker::positionPass on a worker thread and returns the wait in
 * milliseconds before the next pass. The tests check that wait, the set_position requests to the
 * API server, the datagrams sent to the registry, and the calls recorded on the front end. The
 * last test starts the endless job through ThreadManager with a reduced time scale and checks that
 * stopping the workers ends the passes.
 */
#include "api/apiresult.h"
#include "backgroundsupport.h"
#include "core/settingsstore.h"
#include "workerfixture.h"
#include "workers/positionreport.h"
#include "workers/threadmanager.h"
#include "workers/threadworker.h"
#include "workers/workerpacing.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

namespace {

// Every datagram carries this timestamp, which is why the tests can rebuild the expected text
// exactly.
constexpr qint64 Now = 1700000000;

// A signed-in driver at a known position, the API server and the registry on
// loopback, and a fixed clock.
struct PositionFixture : WorkerFixture
{
    QUdpSocket registry;
    PositionReport::Sender sender;
    ThreadWorker worker;

    PositionFixture()
    {
        seedStartingFrontEnd(frontEnd);
        registry.bind(QHostAddress(QHostAddress::LocalHost), 0);
        // Datagrams go to the loopback registry's port. A preferred local port of 0 leaves the
        // choice of local port to the system.
        PositionReport::setPorts(registry.localPort(), 0);
        PositionReport::setClock([] { return Now; });
        worker.setPropertiesManager(&properties);
        SettingsStore::setValues({{"token", "t0k"},
                                  {"driver_id", "7"},
                                  {"group", "g1"},
                                  {"latitude", 48.8566},
                                  {"longitude", 2.3522}});
        set("connected", true);
    }
    ~PositionFixture()
    {
        // Port and clock are static in PositionReport, so leaving them changed would affect the
        // fixtures that follow.
        PositionReport::setClock({});
        PositionReport::setPorts(PositionReport::RegistryPort, PositionReport::RegistryPort);
    }

    void set(const char *property, const QVariant &value)
    {
        RecordingFrontEnd::seed(frontEnd.mainData(), QString::fromLatin1(property), value);
    }

    // The taxi id, registry address and key are all needed before a datagram is sent. One missing
    // value is enough to stop it.
    void registerTaxi()
    {
        set("taxi_id", "T-42");
        set("api_url", "127.0.0.1");
        set("api_key", "operator-key");
    }

    int pass()
    {
        // Runs the pass on a worker thread, like the real job, and hands back the wait it returned
        // in milliseconds.
        return onWorkerThread<int>([this] { return worker.positionPass(sender); });
    }

    QList<QByteArray> datagrams(int waitMs = 200)
    {
        QList<QByteArray> out;
        (void)QTest::qWaitFor([this] { return registry.hasPendingDatagrams(); }, waitMs);
        while (registry.hasPendingDatagrams())
            out << registry.receiveDatagram().data();
        return out;
    }
};

} // namespace

// Position reporting: what one pass sends, and how long it waits before the next.
class TestPositionWorker : public QObject
{
    Q_OBJECT

private slots:
    void newPositionIsSentAndTheIntervalKept_data()
    {
        QTest::addColumn<QVariant>("frequency");
        QTest::addColumn<int>("waitMs");
        // These are the interval clamp's seconds in milliseconds, so an unset value or 5 gives
        // 10000 and 120 gives 90000.
        QTest::newRow("unset") << QVariant() << 10000;
        QTest::newRow("0") << QVariant(0) << 10000;
        QTest::newRow("5") << QVariant(5) << 10000;
        QTest::newRow("45") << QVariant(45) << 45000;
        QTest::newRow("120") << QVariant(120) << 90000;
    }
    void newPositionIsSentAndTheIntervalKept()
    {
        QFETCH(QVariant, frequency);
        QFETCH(int, waitMs);
        PositionFixture f;
        f.set("positionUpdateFrequency", frequency);

        QCOMPARE(f.pass(), waitMs);
        // Each pass first tells the front end it has started. Only a sent position then announces
        // the interval.
        QCOMPARE(f.frontEnd.callTexts().first(), QStringLiteral("checkPositionStarted()"));
        QCOMPARE(f.frontEnd.callTexts("setTimeIntervalPosition"),
                 QStringList{QStringLiteral("setTimeIntervalPosition(%1)").arg(waitMs)});
        QCOMPARE(f.server.requestNames(), QStringList{"set_position"});
        const TestHttpServer::Request request = f.server.requests().first();
        QCOMPARE(request.field("lat"), QStringLiteral("48.8566"));
        QCOMPARE(request.field("long"), QStringLiteral("2.3522"));
        QCOMPARE(request.field("driver_id"), QStringLiteral("7"));
        // After sending, the position is stored as the old one, and the next pass compares against
        // it.
        QCOMPARE(SettingsStore::number("latitudeold"), 48.8566);
        QCOMPARE(SettingsStore::number("longitudeold"), 2.3522);
    }

    // Only both coordinates at -1 mean "no position yet".
    void positionValidity_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("sent");
        // A single coordinate at -1 is still sent. A pass waits 10 s whether or not it sends,
        // because no frequency is set.
        QTest::newRow("latitude -1, longitude valid") << -1.0 << 2.3522 << true;
        QTest::newRow("longitude -1, latitude valid") << 48.8566 << -1.0 << true;
        QTest::newRow("both -1") << -1.0 << -1.0 << false;
    }
    void positionValidity()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, sent);
        PositionFixture f;
        SettingsStore::setValues({{"latitude", latitude}, {"longitude", longitude}});
        LogCapture log;
        QCOMPARE(f.pass(), 10000);
        QCOMPARE(f.server.requestNames().size(), sent ? 1 : 0);
        QCOMPARE(log.count("Position not valid"), sent ? 0 : 1);
        QCOMPARE(f.frontEnd.callTexts("setTimeIntervalPosition").size(), 1);
        if (sent)
            QCOMPARE(f.server.requests().first().field("lat"), QString::number(latitude));
    }

    // An unchanged position is not sent again; the worker looks again in 5 s,
    // without announcing an interval.
    void unchangedPositionRetriesInFiveSeconds()
    {
        PositionFixture f;
        f.set("positionUpdateFrequency", 60);
        QCOMPARE(f.pass(), 60000);
        f.frontEnd.clear();
        LogCapture log;
        // A second pass at the same position sends nothing and returns 5000, not the 60000
        // interval.
        QCOMPARE(f.pass(), 5000);
        QCOMPARE(f.server.requestCount(), 1);
        QCOMPARE(f.frontEnd.callTexts(), QStringList{"checkPositionStarted()"});
        QCOMPARE(log.count("Position same has before !"), 1);

        // A change in one coordinate alone is enough to send again and bring back the full
        // interval.
        SettingsStore::setValue("latitude", 48.8567);
        QCOMPARE(f.pass(), 60000);
        QCOMPARE(f.server.requestCount(), 2);
    }

    void signedOutDriverOnlyPolls_data()
    {
        QTest::addColumn<QString>("emptied"); // a setting, or "connected"
        QTest::newRow("not connected") << "connected";
        QTest::newRow("no token") << "token";
        QTest::newRow("no driver") << "driver_id";
        QTest::newRow("no group") << "group";
    }
    void signedOutDriverOnlyPolls()
    {
        QFETCH(QString, emptied);
        PositionFixture f;
        f.registerTaxi();
        if (emptied == QLatin1String("connected"))
            f.set("connected", false);
        else
            SettingsStore::setValue(emptied, QString());
        // A signed-out pass waits 5 s and does nothing at all, with no front-end call, no request
        // and no datagram.
        QCOMPARE(f.pass(), 5000);
        QVERIFY(f.frontEnd.callTexts().isEmpty());
        QCOMPARE(f.server.requestCount(), 0);
        QVERIFY(f.datagrams(50).isEmpty());
    }

    // The datagram as the registry receives it: the literal format, a hash that
    // the registry can recompute from the message and the shared key.
    void registeredTaxiSendsASignedDatagram()
    {
        PositionFixture f;
        f.registerTaxi();
        f.pass();
        const QList<QByteArray> received = f.datagrams();
        QCOMPARE(received.size(), 1);
        // The datagram received is byte for byte the one the helper builds for the same values at
        // Now.
        QCOMPARE(received.first(),
                 PositionReport::datagram(Now, "T-42", 48.8566, 2.3522, "operator-key"));
        QVERIFY(received.first().startsWith(
            R"({ "timestamp":"1700000000", "operator":"korrivanto", "taxi":"T-42", "lat":"48.856600", "lon":"2.352200", )"));

        const QJsonObject message = QJsonDocument::fromJson(received.first()).object();
        QByteArray signedText;
        // Rebuilds the signed text from the received fields, in message order, and checks that
        // SHA-1 over that text and the key matches the hash. This is what the registry does to
        // verify a datagram.
        for (const char *field :
             {"timestamp", "operator", "taxi", "lat", "lon", "device", "status", "version"})
            signedText += message.value(field).toString().toUtf8();
        QCOMPARE(message.value("hash").toString().toLatin1(),
                 QCryptographicHash::hash(signedText + "operator-key", QCryptographicHash::Sha1)
                     .toHex());
        QCOMPARE(f.server.requestNames(), QStringList{"set_position"});
    }

    void incompleteRegistrationSendsNoDatagram_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::newRow("no taxi id") << "taxi_id";
        QTest::newRow("no address") << "api_url";
        QTest::newRow("no key") << "api_key";
    }
    void incompleteRegistrationSendsNoDatagram()
    {
        QFETCH(QString, emptied);
        PositionFixture f;
        f.registerTaxi();
        // Emptying one registration value stops the datagram, but set_position is still sent.
        f.set(emptied.toLatin1().constData(), QString());
        QCOMPARE(f.pass(), 10000);
        QVERIFY(f.datagrams(50).isEmpty());
        QCOMPARE(f.server.requestNames(), QStringList{"set_position"});
    }

    // A refused "set_position" is reported like any request, and the registry
    // still gets the position.
    void failedRequestStillReachesTheRegistry()
    {
        PositionFixture f;
        f.registerTaxi();
        f.server.enqueue(TestHttpServer::Answer::json(R"({"status":"500","message":"Refusé"})"));
        // The refused request brings the usual showError and errorHandler calls, yet the pass
        // still returns the 10 s interval and sends the datagram.
        QCOMPARE(f.pass(), 10000);
        QVERIFY(f.frontEnd.callTexts().contains("showError(Refusé)"));
        QVERIFY(f.frontEnd.callTexts().contains("errorHandler()"));
        QCOMPARE(f.datagrams().size(), 1);
    }

    // The endless job: one report per change, paced by the shared pacing, and
    // it ends when the workers are stopped.
    void endlessJobReportsEachChangeAndStops()
    {
        PositionFixture f;
        f.registerTaxi();
        ThreadManager manager;
        // The shared pacing shrinks every wait by 1000, so a 10 s interval lasts about 10 ms.
        manager.pacing().setTimeScale(0.001);
        manager.startGps(&f.properties);
        QTRY_COMPARE_WITH_TIMEOUT(f.server.requestCount(), 1, 5000);
        // Later passes go on running, but an unchanged position adds no request.
        QTRY_VERIFY(f.frontEnd.callTexts("checkPositionStarted").size() >= 3); // passes go on
        QCOMPARE(f.server.requestCount(), 1);
        SettingsStore::setValue("longitude", 2.36);
        QTRY_COMPARE_WITH_TIMEOUT(f.server.requestCount(), 2, 5000);
        QCOMPARE(f.server.requests().last().field("long"), QStringLiteral("2.36"));

        // Stops the endless workers, waiting at most 5000 ms.
        manager.stopPermanentWorkers(5000);
        const int passes = f.frontEnd.callTexts("checkPositionStarted").size();
        QTest::qWait(50);
        // No pass runs after the stop, so the count stays the same after 50 ms.
        QCOMPARE(f.frontEnd.callTexts("checkPositionStarted").size(), passes);
        // Exactly two datagrams arrive, one for each position that was sent.
        QCOMPARE(f.datagrams().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPositionWorker)
#include "tst_positionworker.moc"
