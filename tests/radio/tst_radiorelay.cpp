/*
 * Tests RadioRelay, a UDP server that groups devices by the gid in their tick. It answers each
 * tick with the count of its group's recent members and forwards other datagrams to the rest of
 * the sender's group. RelayFixture gives the relay a clock the test moves by hand, so expiry after
 * 15 s of silence is tested without waiting. UdpPeer sockets play the devices, and the last two
 * slots run the built relay executable as a separate process.
 */
#include "radiotestkit.h"

#include "radiorelay.h"

#include <QProcess>
#include <QtTest>

// A relay on an ephemeral loopback port with a clock the test moves by hand.
class RelayFixture
{
public:
    // The relay reads time only through this lambda. now is declared before relay, so it is
    // already set when the relay is built.
    explicit RelayFixture(RadioRelay::Options options = {}) : relay(options, [this] { return now; })
    {
        // Port 0 lets the system pick a free port, which relay.port() reports.
        listening = relay.listen(QHostAddress(QHostAddress::LocalHost), 0);
    }

    // Ticks for `device` and returns the relay's answer.
    QByteArray tick(UdpPeer &device, const QByteArray &group)
    {
        device.send("00Auth00[gid=" + group + "]", relay.port());
        return device.receive();
    }

    qint64 now = 1000;
    bool listening = false;
    RadioRelay relay;
};

class TestRadioRelay : public QObject
{
    Q_OBJECT

private slots:
    void countsTheGroupsRecentDevices()
    {
        RelayFixture f;
        QVERIFY(f.listening);
        UdpPeer a, b, c;
        QCOMPARE(f.tick(a, "7"), QByteArray("nbrUser=1"));
        QCOMPARE(f.tick(b, "7"), QByteArray("nbrUser=2"));
        QCOMPARE(f.tick(c, "8"), QByteArray("nbrUser=1"));
        QCOMPARE(f.tick(a, "7"), QByteArray("nbrUser=2"));
        // b stays silent for more than 15 s, a keeps ticking.
        f.now += 10000;
        QCOMPARE(f.tick(a, "7"), QByteArray("nbrUser=2"));
        f.now += 6000;
        // At now = 17000, b last ticked at 1000 and is 16 s old, so it falls out, while a, seen at
        // 11000, stays. At 11000 b was 10 s old and still counted.
        QCOMPARE(f.tick(a, "7"), QByteArray("nbrUser=1"));
        // A device that changes group leaves the old one.
        QCOMPARE(f.tick(c, "7"), QByteArray("nbrUser=2"));
        QCOMPARE(f.tick(c, "7"), QByteArray("nbrUser=2"));
        // c's move left group 8 empty, and b is stale. The sweep therefore leaves one group, 7,
        // holding a and c.
        f.relay.sweep();
        QCOMPARE(f.relay.groupCount(), 1);
        QCOMPARE(f.relay.memberCount(), 2);
    }

    void relaysToTheOtherMembersOfTheGroupOnly()
    {
        RelayFixture f;
        UdpPeer a, b, c, other, stranger;
        for (UdpPeer *p : {&a, &b, &c})
            QCOMPARE(f.tick(*p, "taxis").left(8), QByteArray("nbrUser="));
        QCOMPARE(f.tick(other, "vtc"), QByteArray("nbrUser=1"));

        const QByteArray voice(320, '\x11');
        // Sound that happens to begin like a marker is still sound.
        const QByteArray markerLike = "00StopCom00" + QByteArray(309, '\x22');
        const QList<QByteArray> talk{"00StartCom00", voice, "guyTalk=Paul", markerLike,
                                     "00StopCom00"};
        for (const QByteArray &d : talk)
            a.send(d, f.relay.port());
        // The markers are the relay's: the others get the voice and the name.
        const QList<QByteArray> heard{voice, "guyTalk=Paul", markerLike};
        for (UdpPeer *listener : {&b, &c}) {
            QList<QByteArray> got;
            for (int i = 0; i < heard.size(); ++i)
                got.append(listener->receive());
            QCOMPARE(got, heard);
        }
        // Not back to the talker, not to another group; strangers and forged
        // counts go nowhere.
        stranger.send(voice, f.relay.port());
        b.send("nbrUser=0", f.relay.port());
        b.send(QByteArray("\x01\x02nbrUser=9", 11), f.relay.port());
        QVERIFY(f.tick(b, "taxis").startsWith("nbrUser="));
        QCOMPARE(a.receive(100), QByteArray());
        QCOMPARE(c.receive(100), QByteArray());
        QCOMPARE(other.receive(100), QByteArray());
        // Worked out: dropped counts the stranger's voice and b's two count datagrams (3). markers
        // counts StartCom and StopCom (2). forwarded counts 3 datagrams times 2 listeners (6).
        // relayedSizes counts each relayed datagram once by its size: two of 320 bytes and
        // "guyTalk=Paul" at 12.
        QCOMPARE(f.relay.stats().dropped, quint64(3));
        QCOMPARE(f.relay.stats().markers, quint64(2));
        QCOMPARE(f.relay.stats().forwarded, quint64(2 * heard.size()));
        const QMap<int, quint64> sizes{{320, 2}, {12, 1}};
        QCOMPARE(f.relay.stats().relayedSizes, sizes);
    }

    void silentMembersNeitherSendNorReceive()
    {
        RelayFixture f;
        UdpPeer a, b;
        f.tick(a, "g");
        f.tick(b, "g");
        f.now += 16000;
        f.tick(a, "g");
        // b has not ticked for 16 s: it gets nothing, and what it sends is dropped.
        const QByteArray voice(320, '\x33');
        a.send(voice, f.relay.port());
        // b's last tick is 16 s old, past the 15 s window the first slot shows.
        QCOMPARE(b.receive(150), QByteArray());
        b.send(voice, f.relay.port());
        QCOMPARE(a.receive(150), QByteArray());
        // Ticking again brings it back.
        QCOMPARE(f.tick(b, "g"), QByteArray("nbrUser=2"));
        b.send(voice, f.relay.port());
        QCOMPARE(a.receive(), voice);
    }

    void malformedTicksAreDropped_data()
    {
        QTest::addColumn<QByteArray>("tick");
        QTest::newRow("no closing bracket") << QByteArray("00Auth00[gid=12");
        QTest::newRow("group name too long") << "00Auth00[gid=" + QByteArray(200, 'g') + "]";
    }

    void malformedTicksAreDropped()
    {
        QFETCH(QByteArray, tick);
        RadioRelay::Options options;
        // 200 bytes exceeds the 64-byte limit; the unclosed bracket fails on its own.
        options.maxGroupIdBytes = 64;
        RelayFixture f(options);
        UdpPeer a;
        a.send(tick, f.relay.port());
        QCOMPARE(a.receive(150), QByteArray());
        QCOMPARE(f.relay.memberCount(), 0);
    }

    void membershipIsBounded()
    {
        RadioRelay::Options options;
        options.maxMembers = 3;
        RelayFixture f(options);
        UdpPeer p[4];
        for (int i = 0; i < 3; ++i)
            QVERIFY(!f.tick(p[i], QByteArray::number(i)).isNull());
        // A fourth device beyond maxMembers gets no answer at all.
        QCOMPARE(f.tick(p[3], "3"), QByteArray());
        QCOMPARE(f.relay.memberCount(), 3);
        // Once the others fall silent there is room again.
        f.now += 15001;
        // 15001 ms puts the other three just past the 15 s window. They are gone at once: the
        // count is 1 without any sweep call.
        QCOMPARE(f.tick(p[3], "3"), QByteArray("nbrUser=1"));
        QCOMPARE(f.relay.memberCount(), 1);
        QCOMPARE(f.relay.groupCount(), 1);
    }

    void executableListensOnLoopback()
    {
        QProcess relay;
        // Port 0 makes the executable pick a port, which it prints on its first line for the test
        // to read back.
        relay.start(QStringLiteral(KORRIVANTO_RELAY_BINARY), {"--port", "0"});
        QVERIFY(relay.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(relay.canReadLine(), 5000);
        const QString line = QString::fromUtf8(relay.readLine()).trimmed();
        const QRegularExpression pattern(
            QStringLiteral("^korrivanto-radio-relay listening on 127\\.0\\.0\\.1 port (\\d+)$"));
        const auto match = pattern.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        UdpPeer device;
        device.send("00Auth00[gid=5]", quint16(match.captured(1).toUInt()));
        QCOMPARE(device.receive(), QByteArray("nbrUser=1"));
        relay.kill();
        relay.waitForFinished();
    }

    void executableRejectsBadOptions()
    {
        QProcess relay;
        relay.start(QStringLiteral(KORRIVANTO_RELAY_BINARY), {"--port", "70000"});
        QVERIFY(relay.waitForFinished(5000));
        // 70000 is above the highest UDP port, 65535; exit code 2 is what the test expects for it.
        QCOMPARE(relay.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRadioRelay)
#include "tst_radiorelay.moc"
