/*
 * Tests PositionReport's static helpers and its UDP Sender without running a worker. The helpers
 * are the signature over the message texts, the interval clamp and the literal datagram text.
 * Sender sends to a loopback socket that stands for the registry. Ports and the clock are static
 * state, so cleanup sets the ports back to the registry's after each test. The last test checks
 * ThreadWorker's angle conversions and its great-circle distance on a 6371 km sphere.
 */
#include "backgroundsupport.h"
#include "workers/positionreport.h"
#include "workers/threadworker.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

// The registry's signed datagram, the reporting interval and the socket that
// sends the datagram.
class TestPositionReport : public QObject
{
    Q_OBJECT

    static QJsonObject parse(const QByteArray &datagram)
    {
        // On bad JSON this logs a warning and returns an empty object, so the caller's checks on
        // size and fields fail instead of the test crashing.
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(datagram, &error);
        if (error.error != QJsonParseError::NoError)
            qWarning() << "datagram is not JSON:" << error.errorString();
        return doc.object();
    }

private slots:
    void cleanup()
    {
        // setPorts takes the destination port and the preferred local port. The sender test
        // changes both.
        PositionReport::setPorts(PositionReport::RegistryPort, PositionReport::RegistryPort);
    }

    // The registry's published example.
    void signatureMatchesThePublicTestVector()
    {
        // The signature takes the message texts in order followed by the key, and is compared with
        // the registry's published hex digest.
        QCOMPARE(PositionReport::signature(
                     {"1", "user1", "taxi", "17", "18", "mobile", "free", "1"}, "key1"),
                 QByteArray("63f3d6cf5f25e96bd085aca81d715a695c9c36e2"));
    }

    void intervalIsKeptBetweenTenAndNinetySeconds_data()
    {
        QTest::addColumn<QVariant>("frequency");
        QTest::addColumn<int>("seconds");
        // Values below 10, and anything that is not a number, give 10. Values above 90 give 90.
        // Text holding a number counts as that number, so "30" gives 30.
        QTest::newRow("unset") << QVariant() << 10;
        QTest::newRow("0") << QVariant(0) << 10;
        QTest::newRow("5") << QVariant(5) << 10;
        QTest::newRow("30") << QVariant(30) << 30;
        QTest::newRow("30 as text") << QVariant("30") << 30;
        QTest::newRow("120") << QVariant(120) << 90;
        QTest::newRow("not a number") << QVariant("often") << 10;
    }
    void intervalIsKeptBetweenTenAndNinetySeconds()
    {
        QFETCH(QVariant, frequency);
        QFETCH(int, seconds);
        QCOMPARE(PositionReport::intervalSeconds(frequency), seconds);
    }

    // The exact text the registry expects, blanks included, with a signature
    // over the texts of the message in message order followed by the key.
    void datagramIsTheLiteralSignedMessage()
    {
        // Coordinates are written with six decimals, so -1 becomes "-1.000000". Operator, device,
        // status and version come out as fixed texts.
        const QByteArray datagram =
            PositionReport::datagram(1700000000, "T-42", 48.8566, -1, "s3cret");
        const QByteArray hash = PositionReport::signature(
            {"1700000000", "korrivanto", "T-42", "48.856600", "-1.000000", "phone", "0", "2"},
            "s3cret");
        QCOMPARE(datagram,
                 R"({ "timestamp":"1700000000", "operator":"korrivanto", "taxi":"T-42", )"
                 R"("lat":"48.856600", "lon":"-1.000000", "device":"phone", "status":"0", )"
                 R"("version":"2", "hash": ")" +
                     hash + R"(" })");
        // The key only goes into the hash and never appears in the datagram itself.
        QVERIFY(!datagram.contains("s3cret"));
        const QJsonObject message = parse(datagram);
        // The datagram holds nine fields, the eight signed texts plus the hash, and every value is
        // a JSON string.
        QCOMPARE(message.size(), 9);
        for (auto it = message.begin(); it != message.end(); ++it)
            QVERIFY2(it.value().isString(), qPrintable(it.key()));
    }

    void onlyTheTimestampChangesTheHash()
    {
        const auto hashOf = [](qint64 ts, double lat) {
            return parse(PositionReport::datagram(ts, "T", lat, 2.35, "k"))
                .value("hash")
                .toString();
        };
        QCOMPARE(hashOf(100, 48.85), hashOf(100, 48.85));
        QVERIFY(hashOf(100, 48.85) != hashOf(101, 48.85));
        // Coordinates closer than the text's precision read alike in message and hash.
        QCOMPARE(hashOf(100, 48.85), hashOf(100, 48.8500000001));
        QVERIFY(hashOf(100, 48.85) != hashOf(100, 48.850001));
    }

    void senderDeliversToTheRegistryAndFallsBackOnABusyPort()
    {
        QUdpSocket registry;
        QVERIFY(registry.bind(QHostAddress(QHostAddress::LocalHost), 0));
        // Binding port 0 gets a free port, which is then given to the sender as its preferred
        // local port. That port is already taken, so the sender has to fall back.
        QUdpSocket squatter; // holds the local port the sender would like
        QVERIFY(squatter.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
        // The destination is the registry socket's port, and the preferred local port is the
        // squatter's.
        PositionReport::setPorts(registry.localPort(), squatter.localPort());

        LogCapture log;
        PositionReport::Sender sender;
        QVERIFY(sender.send("127.0.0.1", "first"));
        QVERIFY(sender.send("127.0.0.1", "second"));
        QStringList received;
        // Each retry of the check adds whatever datagrams have arrived, until the two sends are
        // both in or 2 s have passed.
        QTRY_COMPARE_WITH_TIMEOUT((received +=
                                   [&] {
                                       QStringList got;
                                       while (registry.hasPendingDatagrams())
                                           got << QString::fromUtf8(
                                               registry.receiveDatagram().data());
                                       return got;
                                   }())
                                      .size(),
                                  2, 2000);
        QCOMPARE(received, QStringList({"first", "second"}));
        // Two sends but only one warning: the busy port is reported once.
        QCOMPARE(log.count("cannot bind local port"), 1);
    }

    void senderSendsNothingToANameOrGarbage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("host name") << "registry.example";
        QTest::newRow("empty") << "";
        QTest::newRow("garbage") << "127.0.0.1; rm -rf";
    }
    void senderSendsNothingToANameOrGarbage()
    {
        QFETCH(QString, address);
        // Neither a host name, an empty string nor text with extra characters counts as an
        // address, so send returns false before any port matters.
        PositionReport::setPorts(9, 0);
        PositionReport::Sender sender;
        QVERIFY(!sender.send(address, "x"));
    }

    void greatCircleDistance()
    {
        ThreadWorker worker;
        // deg2rad(180) must equal M_PI exactly.
        QCOMPARE(worker.deg2rad(180), M_PI);
        QCOMPARE(worker.rad2deg(M_PI / 2), 90.0);
        QCOMPARE(worker.distanceEarth(48.8566, 2.3522, 48.8566, 2.3522), 0.0);
        // Paris – London, about 343.5 km on a sphere of 6371 km.
        QVERIFY(qAbs(worker.distanceEarth(48.8566, 2.3522, 51.5074, -0.1278) - 343'500) < 1'000);
        // A quarter of the equator.
        QVERIFY(qAbs(worker.distanceEarth(0, 0, 0, 90) - M_PI * 6'371'000 / 2) < 1);
    }
};

QTEST_GUILESS_MAIN(TestPositionReport)
#include "tst_positionreport.moc"
