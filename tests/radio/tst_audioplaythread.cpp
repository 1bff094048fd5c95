/*
 * Drives AudioPlayThread, the receiving half of the radio, against a UDP peer standing in for the
 * radio server and the fake sound devices of radiotestkit.h. Each test builds a PlayerFixture,
 * sends datagrams through deliver(), then checks the player's state (user count, talker, talking
 * flag, queue and drop counters) and the bytes the fake output received. Text datagrams carrying
 * nbrUser= or guyTalk= change state, other datagrams are voice, and only the server's address and
 * port are heard. Timing tests shrink silenceMs and watchdogMs so the silence and watchdog paths
 * fire well inside the QTRY timeouts.
 */
#include "radiotestkit.h"

#include "core/settingsstore.h"
#include "radio/audioplaythread.h"

#include <QSignalSpy>
#include <QtTest>

// The player on a loopback socket, fed by a stand-in radio server.
class PlayerFixture
{
public:
    // bytesPerMs goes to FakeDevices: -1 makes the outputs play everything at once, 0 makes them
    // never play so their queue only grows. silenceMs and watchdogMs go straight into the
    // RadioConfig.
    explicit PlayerFixture(int bytesPerMs = -1, int silenceMs = 1000, int watchdogMs = 10000)
        : devices(std::make_shared<FakeDevices>(bytesPerMs))
    {
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        // The server member is declared, and so constructed, before this body runs, so its bound
        // address and ephemeral port are ready to become the radio's server.
        RadioConfig config = loopbackConfig(server.address(), server.port(), devices);
        config.silenceMs = silenceMs;
        config.watchdogMs = watchdogMs;
        player = std::make_unique<AudioPlayThread>(&socket, config);
        received = std::make_unique<QSignalSpy>(&socket, &QUdpSocket::readyRead);
    }

    // Sends from `peer` and waits until the player has handled the datagram.
    bool deliver(const QByteArray &bytes, UdpPeer *peer = nullptr)
    {
        // deliver() waits on the socket's readyRead, not on any change in the player, so it still
        // returns true for datagrams the player ignores, such as a stranger's.
        const int before = received->count();
        (peer ? peer : &server)->send(bytes, socket.localPort());
        return QTest::qWaitFor([&] { return received->count() > before; }, 2000);
    }

    // Members are destroyed in reverse order, so the spy and the player go before the socket they
    // watch and use.
    UdpPeer server;
    QUdpSocket socket;
    std::shared_ptr<FakeDevices> devices;
    std::unique_ptr<AudioPlayThread> player;
    std::unique_ptr<QSignalSpy> received;
};

// The bytes depend on both the frame number and the position, so swapped, repeated or cut frames
// show up in byte comparisons. Frame 1 starts 31, 39, 45. Each byte has its low bit set, so none
// is zero.
static QByteArray pcm(int frame, int size = RadioAudio::FrameBytes)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char((frame * 31 + i * 7) | 1); // never zero, never '='
    return b;
}

class TestAudioPlayThread : public QObject
{
    Q_OBJECT

private slots:
    // datagramKinds switches the radio off for one row; resetting the setting before every test
    // keeps that row from leaking into the tests after it.
    void init() { SettingsStore::setValue(QString::fromLatin1(SettingsKey::RadioOn), "on"); }

    void startsSilentThenPlaysAtFullVolume()
    {
        PlayerFixture f;
        QCOMPARE(f.player->nbrUser(), QStringLiteral("0"));
        QVERIFY(f.player->isOutputActive());
        // Until a format is set, the player keeps an output open but muted.
        QCOMPARE(f.devices->playback->volume(), 0.0);
        f.player->setAudioFormat(8000, 16, 1);
        // Setting the format makes a second output, and its format is expected to be
        // RadioAudio::format().
        QCOMPARE(f.devices->playbacksMade, 2);
        QCOMPARE(f.devices->playback->volume(), 1.0);
        QCOMPARE(f.devices->lastFormat, RadioAudio::format());
        // A volume above 1 is expected to be clamped to 1.0, while 0.3 is taken as it is.
        f.player->setVolume(2.5);
        QCOMPARE(f.devices->playback->volume(), 1.0);
        f.player->setVolume(0.3);
        QCOMPARE(f.devices->playback->volume(), 0.3);
    }

    void datagramKinds_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("radioOn");
        QTest::addColumn<QString>("nbrUser");
        QTest::addColumn<QString>("talker");
        QTest::addColumn<bool>("someoneTalking");
        QTest::addColumn<bool>("played");

        // The count is the text between the first and the second '=': "nbrUser=2=x" gives "2", and
        // "guyTalk=Paul;nbrUser=4" gives "Paul;nbrUser" while leaving the talker empty.
        QTest::newRow("count") << QByteArray("nbrUser=3") << "on"
                               << "3"
                               << "" << false << false;
        QTest::newRow("empty count") << QByteArray("nbrUser=") << "on"
                                     << ""
                                     << "" << false << false;
        QTest::newRow("count then more") << QByteArray("nbrUser=2=x") << "on"
                                         << "2"
                                         << "" << false << false;
        // Both keywords: a count, and the talker is not named.
        QTest::newRow("both keywords") << QByteArray("guyTalk=Paul;nbrUser=4") << "on"
                                       << "Paul;nbrUser"
                                       << "" << false << false;
        QTest::newRow("talker") << QByteArray("guyTalk=Paul") << "on"
                                << "0"
                                << "Paul" << false << false;
        // A leading zero byte makes the datagram voice even though the keyword follows it: all ten
        // bytes are played unchanged and the count keeps its starting "0".
        QTest::newRow("voice starting with zero") << QByteArray("\0nbrUser=5", 10) << "on"
                                                  << "0"
                                                  << "" << true << true;
        // With the radio setting off, voice is neither played nor marks anyone as talking.
        QTest::newRow("voice with radio off") << pcm(1) << "off"
                                              << "0"
                                              << "" << false << false;
        QTest::newRow("voice") << pcm(1) << "on"
                               << "0"
                               << "" << true << true;
    }

    void datagramKinds()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, radioOn);
        // The setting is written before the fixture is built, so the player sees this row's value
        // from its start.
        SettingsStore::setValue(QString::fromLatin1(SettingsKey::RadioOn), radioOn);
        PlayerFixture f;
        QVERIFY(f.deliver(datagram));
        QTEST(f.player->nbrUser(), "nbrUser");
        QTEST(f.player->talkerName(), "talker");
        QTEST(f.player->isSomeoneTalking(), "someoneTalking");
        QFETCH(bool, played);
        // Voice rows must reach the output byte for byte; every other row must leave it untouched.
        QCOMPARE(f.devices->played.bytes, played ? datagram : QByteArray());
    }

    void strangersAreDropped_data()
    {
        QTest::addColumn<bool>("samePort");
        QTest::newRow("another port of the server's address") << false;
        QTest::newRow("the server's port on another address") << true;
    }

    void strangersAreDropped()
    {
        QFETCH(bool, samePort);
        PlayerFixture f;
        UdpPeer stranger =
            samePort ? UdpPeer(QHostAddress("127.0.0.2"), f.server.port()) : UdpPeer();
        QVERIFY(stranger.port() != 0);
        QVERIFY(f.deliver("nbrUser=9", &stranger));
        QVERIFY(f.deliver("guyTalk=Mallory", &stranger));
        QVERIFY(f.deliver(pcm(1), &stranger));
        QCOMPARE(f.player->nbrUser(), QStringLiteral("0"));
        QCOMPARE(f.player->talkerName(), QString());
        QVERIFY(!f.player->isSomeoneTalking());
        QVERIFY(f.devices->played.bytes.isEmpty());
        // The server itself is still heard.
        QVERIFY(f.deliver("nbrUser=2"));
        QCOMPARE(f.player->nbrUser(), QStringLiteral("2"));
    }

    void receivedTalkLifecycle()
    {
        // A silenceMs of 150 lets the quiet at the end of the test end the talk well inside its 2
        // s timeout.
        PlayerFixture f(-1, 150);
        // Starts are counted from here, so any start made while building the fixture is left out.
        const int startsBefore = f.devices->playback->starts;
        QVERIFY(f.deliver("guyTalk=Paul"));
        QVERIFY(f.deliver(pcm(1)));
        QVERIFY(f.deliver(pcm(2)));
        QVERIFY(f.player->isSomeoneTalking());
        QCOMPARE(f.player->talkerName(), QStringLiteral("Paul"));
        // Only the first frame of a talk restarts the output.
        QCOMPARE(f.devices->playback->starts, startsBefore + 1);
        QCOMPARE(f.devices->played.bytes, pcm(1) + pcm(2));

        // A count in the middle of a talk ends it; the next frame starts a new one.
        QVERIFY(f.deliver("nbrUser=2"));
        QVERIFY(!f.player->isSomeoneTalking());
        QCOMPARE(f.player->talkerName(), QString());
        QVERIFY(f.deliver("guyTalk=Paul"));
        QVERIFY(f.deliver(pcm(3)));
        QVERIFY(f.player->isSomeoneTalking());
        QCOMPARE(f.devices->playback->starts, startsBefore + 2);

        // Silence ends the talk and forgets the talker.
        QTRY_VERIFY_WITH_TIMEOUT(!f.player->isSomeoneTalking(), 2000);
        QCOMPARE(f.player->talkerName(), QString());
    }

    void watchdogMarksTheServerSilentAgainAndAgain()
    {
        // With an 80 ms watchdog and no datagram from the server, the player requests a reset and
        // sets the count to "-1". The flag stays set until clearResetRequested(), and a count from
        // the server restores the number.
        PlayerFixture f(-1, 1000, 80);
        QTRY_VERIFY_WITH_TIMEOUT(f.player->isResetRequested(), 2000);
        QCOMPARE(f.player->nbrUser(), QStringLiteral("-1"));
        f.player->clearResetRequested();
        QVERIFY(f.deliver("nbrUser=3"));
        QCOMPARE(f.player->nbrUser(), QStringLiteral("3"));
        // It fires again while the server stays silent.
        QTRY_VERIFY_WITH_TIMEOUT(f.player->isResetRequested(), 2000);
        QCOMPARE(f.player->nbrUser(), QStringLiteral("-1"));
    }

    void stoppedOutputDropsVoice()
    {
        PlayerFixture f;
        QVERIFY(f.deliver(pcm(1)));
        QVERIFY(f.player->isSomeoneTalking());
        // requestStop() takes effect before any event loop turn: the next lines check its result
        // without waiting.
        f.player->requestStop();
        QVERIFY(!f.player->isOutputActive());
        QVERIFY(!f.player->isSomeoneTalking());
        // The datagram still arrives and deliver() returns true, but the player neither plays it
        // nor starts a talk.
        QVERIFY(f.deliver(pcm(2)));
        QVERIFY(!f.player->isSomeoneTalking());
        QCOMPARE(f.devices->played.bytes, pcm(1));
    }

    void idleLoopEndsOnStopAndOnlyThen()
    {
        PlayerFixture f;
        // AudioPlayThread is a QThread; the spy counts how many times its loop ends.
        QSignalSpy finished(f.player.get(), &QThread::finished);
        f.player->setAudioFormat(8000, 16, 1);
        f.player->start();
        // After 30 ms the loop must still be idling, not have ended by itself.
        QTest::qWait(30);
        QVERIFY(f.player->isRunning());
        QCOMPARE(finished.count(), 0);
        f.player->stopPlayback();
        QTRY_COMPARE(finished.count(), 1);
        QTRY_VERIFY(!f.player->isRunning());
        QVERIFY(!f.player->isOutputActive());

        // Turned back on just as the loop winds down: the late end of the old
        // loop must not stop the new output, and the loop idles again.
        f.player->setAudioFormat(8000, 16, 1);
        f.player->start();
        QTRY_VERIFY(f.player->isRunning());
        // No wait separates this stop from the new format. The 50 ms pause below gives the old
        // loop's end time to act before the output is checked. The thread is expected to run again
        // without another start().
        f.player->stopPlayback();
        f.player->setAudioFormat(8000, 16, 1);
        QTRY_COMPARE(finished.count(), 2);
        QTest::qWait(50);
        QVERIFY(f.player->isOutputActive());
        QTRY_VERIFY(f.player->isRunning());
        QVERIFY(f.deliver(pcm(4)));
        QCOMPARE(f.devices->played.bytes, pcm(4));
        // The end of the idle loop stopped the output from the output's own thread.
        QCOMPARE(f.devices->played.foreignThreadCalls, 0);
    }

    void strayBytesNeverReachTheOutput_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("one byte") << 1;
        QTest::newRow("an old stop marker's length") << 11;
        QTest::newRow("a frame and a byte") << RadioAudio::FrameBytes + 1;
    }

    // The output takes whole samples only; an odd write breaks it, or shifts
    // every sample that follows.
    void strayBytesNeverReachTheOutput()
    {
        QFETCH(int, size);
        PlayerFixture f;
        QList<qint64> writes;
        f.devices->played.onWrite = [&](qint64 n) { writes.append(n); };
        // An odd-sized first datagram still starts a talk, but only its first size & ~1 bytes
        // reach the output: 11 gives 10, 1 gives 0, and a frame and a byte gives the frame. pcm(2)
        // follows right after, and every single write must be even.
        QVERIFY(f.deliver(pcm(1, size)));
        QVERIFY(f.player->isSomeoneTalking());
        QVERIFY(f.deliver(pcm(2)));
        QCOMPARE(f.devices->played.bytes, pcm(1, size).left(size & ~1) + pcm(2));
        for (qint64 n : writes)
            QCOMPARE(n % 2, 0);
    }

    void firstFramesWaitForTheOutput()
    {
        // An output that takes nothing yet, as one still starting.
        PlayerFixture f(0);
        // With bytesPerMs 0 and capacity 0, bytesFree() is 0, so the player can write nothing.
        f.devices->playback->capacity = 0;
        // kept is how many whole frames fit the player's own queue. Two more are sent, so exactly
        // two must be dropped, and the dropped ones are the newest.
        const int kept = RadioAudio::MaxPlaybackQueueBytes / RadioAudio::FrameBytes;
        for (int i = 0; i < kept + 2; ++i)
            QVERIFY(f.deliver(pcm(i)));
        QCOMPARE(f.devices->played.bytes, QByteArray());
        QCOMPARE(f.player->playbackQueueBytes(), RadioAudio::MaxPlaybackQueueBytes);
        QCOMPARE(f.player->droppedFrames(), quint64(2));
        // Once it takes sound, the frames that waited play first, in order.
        f.devices->playback->capacity = -1;
        QByteArray expected;
        for (int i = 0; i < kept; ++i)
            expected += pcm(i);
        QTRY_COMPARE(f.devices->played.bytes, expected);
    }

    void lateBurstIsBounded()
    {
        // An output that plays nothing: every frame beyond the bound is dropped.
        PlayerFixture f(0);
        // Three times the bound is sent, so two thirds of the frames must be dropped.
        const int frames = 3 * RadioAudio::MaxPlaybackQueueBytes / RadioAudio::FrameBytes;
        for (int i = 0; i < frames; ++i)
            f.server.send(pcm(i), f.socket.localPort());
        QTRY_COMPARE_WITH_TIMEOUT(f.received->count(), frames, 5000);
        // Every frame is either written or dropped: none goes missing and none is counted twice.
        QTRY_COMPARE(f.devices->played.bytes.size() +
                         int(f.player->droppedFrames()) * RadioAudio::FrameBytes,
                     frames * RadioAudio::FrameBytes);
        // Capacity stays at -1, so the output accepts writes but never plays. The player stops
        // writing once the bound is reached, and playbackQueueBytes() reports that same bound.
        QCOMPARE(f.devices->played.bytes.size(), RadioAudio::MaxPlaybackQueueBytes);
        QCOMPARE(f.player->playbackQueueBytes(), RadioAudio::MaxPlaybackQueueBytes);
        // The frames that fit are the first ones, in order.
        QByteArray expected;
        for (int i = 0; i < RadioAudio::MaxPlaybackQueueBytes / RadioAudio::FrameBytes; ++i)
            expected += pcm(i);
        QCOMPARE(f.devices->played.bytes, expected);
    }
};

QTEST_GUILESS_MAIN(TestAudioPlayThread)
#include "tst_audioplaythread.moc"
