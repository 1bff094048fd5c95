/*
 * Tests audiosendthread, the talking half of the radio, with a scripted microphone and a UDP peer
 * that records what reaches the server. Tests drive the sender by calling startTalking and
 * stopTalking, feeding bytes into the capture and firing its notification, or by writing
 * push-button text into a QBuffer and calling socketRead. A talk goes out as a "00StartCom00"
 * marker, whole 20 ms voice frames and a "00StopCom00" marker, and text messages go out as UTF-8.
 * The sender shares the player's socket and refuses to key while the player hears someone, so the
 * fixture builds both as the radio does.
 */
#include "radiotestkit.h"

#include "radio/audioplaythread.h"
#include "radio/audiosendthread.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QtTest>

// A sender and its player sharing one loopback socket, as the radio sets them up,
// with a stand-in radio server that records what arrives.
class SenderFixture
{
public:
    SenderFixture() : devices(std::make_shared<FakeDevices>())
    {
        socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        const RadioConfig config = loopbackConfig(server.address(), server.port(), devices);
        player = std::make_unique<AudioPlayThread>(&socket, config);
        sender = std::make_unique<audiosendthread>(&socket, player.get(), config);
    }

    // This dereferences the capture the fake devices made. Tests use it right after construction,
    // before any talk, so building the fixture must already have created it.
    ScriptedCapture &capture() { return *devices->capture; }

    // Every datagram the server got, up to a closing text that marks the end.
    QList<QByteArray> sent()
    {
        // The closing text is sent last, so reading up to it collects everything sent before it
        // without guessing a timeout.
        sender->sendMessage(QStringLiteral("END"));
        QList<QByteArray> all = server.receiveUntil("END");
        if (!all.isEmpty() && all.last() == "END")
            all.removeLast();
        else
            all.append("<no END>");
        return all;
    }

    UdpPeer server;
    QUdpSocket socket;
    std::shared_ptr<FakeDevices> devices;
    std::unique_ptr<AudioPlayThread> player;
    std::unique_ptr<audiosendthread> sender;
};

using Datagrams = QList<QByteArray>;

// Each frame here is one repeated byte, so the expected datagrams show which fed chunk each part
// of a datagram came from.
static QByteArray frame(char fill, int size = RadioAudio::FrameBytes)
{
    return QByteArray(size, fill);
}

class TestAudioSendThread : public QObject
{
    Q_OBJECT

private slots:
    void talkSendsMarkersAndFrames()
    {
        SenderFixture f;
        // Keying twice starts the capture once and sends one start marker.
        f.sender->startTalking();
        f.sender->startTalking();
        QVERIFY(f.sender->isTalking());
        QCOMPARE(f.capture().starts, 1);
        f.capture().feed(frame('a'));
        f.capture().notifyNow();
        // Nothing captured since the last notification: nothing is sent.
        f.capture().notifyNow();
        // Every datagram is one 20 ms frame, however the device cuts the sound;
        // the part of a frame left at the release is not sent.
        f.capture().feed(frame('b', 100));
        // 100 and 60 bytes make 160, not yet a frame. The 200 bytes fed next complete it with 160
        // and leave 40, which the release throws away.
        f.capture().feed(frame('c', 60));
        f.capture().notifyNow();
        f.capture().feed(frame('d', 200));
        f.capture().notifyNow();
        f.sender->stopTalking();
        QVERIFY(!f.sender->isTalking());
        QCOMPARE(f.capture().stops, 1);
        QCOMPARE(f.sent(),
                 (Datagrams{"00StartCom00", frame('a'),
                            frame('b', 100) + frame('c', 60) + frame('d', 160), "00StopCom00"}));
    }

    void framesLeaveAsSoonAsTheyAreCaptured()
    {
        SenderFixture f;
        f.sender->startTalking();
        QCOMPARE(f.server.receive(), QByteArray("00StartCom00"));
        // 400 bytes fed in two writes give one frame of 200 + 120 bytes. The other 80 wait, so
        // receive(100) finds nothing within 100 ms.
        f.capture().feed(frame('a', 200));
        f.capture().feed(frame('b', 200));
        // No notification: the capture's write alone sends the whole frame.
        QCOMPARE(f.server.receive(), frame('a', 200) + frame('b', 120));
        QCOMPARE(f.server.receive(100), QByteArray());
    }

    void aStallLosesTheOldestSoundBeyond100Ms()
    {
        SenderFixture f;
        f.sender->startTalking();
        QByteArray late;
        // Eight frames, 160 ms of sound, arrive before one notification. Only the newest five, 100
        // ms, are sent, and the three oldest are counted as dropped.
        for (char c = 'a'; c < 'a' + 8; ++c)
            late += frame(c);
        f.capture().feed(late);
        f.capture().notifyNow();
        QCOMPARE(f.sent(), (Datagrams{"00StartCom00", frame('d'), frame('e'), frame('f'),
                                      frame('g'), frame('h')}));
        QCOMPARE(f.sender->droppedCaptureBytes(), quint64(3 * RadioAudio::FrameBytes));
    }

    void stopWhileIdleStillSendsTheMarker()
    {
        SenderFixture f;
        // Releasing without having keyed still stops the capture and sends a stop marker.
        f.sender->stopTalking();
        QCOMPARE(f.capture().stops, 1);
        QCOMPARE(f.sent(), (Datagrams{"00StopCom00"}));
    }

    void refusedWhileSomeoneElseTalks()
    {
        SenderFixture f;
        QSignalSpy received(&f.socket, &QUdpSocket::readyRead);
        // A voice frame from the server makes the player hear someone talking. The sender then
        // refuses to key: no capture start and no marker.
        f.server.send(frame('v'), f.socket.localPort());
        QVERIFY(received.wait(2000));
        QVERIFY(f.player->isSomeoneTalking());
        f.sender->startTalking();
        QVERIFY(!f.sender->isTalking());
        QCOMPARE(f.capture().starts, 0);
        QCOMPARE(f.sent(), Datagrams{});
    }

    void newTalkCarriesOnlyNewSound()
    {
        SenderFixture f;
        f.sender->startTalking();
        f.capture().feed(frame('o'));
        f.capture().notifyNow();
        // Captured after the last notification of the first talk, never sent.
        f.capture().feed(frame('x', 64));
        f.sender->stopTalking();
        f.capture().feed(frame('z', 8)); // capture has stopped: lands nowhere
        f.sender->startTalking();
        f.capture().feed(frame('n'));
        f.capture().notifyNow();
        // The second talk sends only 'n'; neither the 64 leftover bytes nor the 8 fed while
        // stopped appear.
        QCOMPARE(f.sent(), (Datagrams{"00StartCom00", frame('o'), "00StopCom00", "00StartCom00",
                                      frame('n')}));
    }

    void textMessagesGoOutUnchanged()
    {
        SenderFixture f;
        // Text goes out as its UTF-8 bytes, with the é as two bytes and no prefix or framing
        // added.
        f.sender->sendMessage(QStringLiteral("guyTalk=Zoé"));
        f.sender->sendMessage(QStringLiteral("00Auth00[gid=42]"));
        QCOMPARE(f.sent(), (Datagrams{QStringLiteral("guyTalk=Zoé").toUtf8(), "00Auth00[gid=42]"}));
    }

    void buttonTexts_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<Datagrams>("expected");
        // PTT=P presses and PTT=R releases. One read may hold both, and text around them, such as
        // a leading x or a CRLF, is ignored.
        QTest::newRow("press and release in one read")
            << QList<QByteArray>{"PTT=PPTT=R"} << Datagrams{"00StartCom00", "00StopCom00"};
        QTest::newRow("press, then release") << QList<QByteArray>{"xPTT=P\r\n", "PTT=R\r\n"}
                                             << Datagrams{"00StartCom00", "00StopCom00"};
        QTest::newRow("release while idle")
            << QList<QByteArray>{"PTT=R"} << Datagrams{"00StopCom00"};
        // A keyword split across two reads is expected to be missed. Matching is case sensitive,
        // so "ptt=p" does nothing.
        QTest::newRow("keyword split across reads")
            << QList<QByteArray>{"PTT", "=P"} << Datagrams{};
        QTest::newRow("other text") << QList<QByteArray>{"BAT=80", "ptt=p"} << Datagrams{};
    }

    void buttonTexts()
    {
        QFETCH(QList<QByteArray>, reads);
        SenderFixture f;
        // A QBuffer stands in for the button's connection, opened for reading and writing so the
        // test can append to it.
        auto *button = new QBuffer;
        button->open(QIODevice::ReadWrite);
        f.sender->attachButton(button);
        for (const QByteArray &read : reads) {
            // Each read is appended at the end and the position is put back, so socketRead, called
            // directly after each append, sees just the new bytes.
            const qint64 at = button->pos();
            button->seek(button->size());
            button->write(read);
            button->seek(at);
            f.sender->socketRead();
        }
        QTEST(f.sent(), "expected");
    }

    void disconnectedButtonIsReleased()
    {
        SenderFixture f;
        // A QPointer tracks the buffer so the test can see it deleted; QTRY_VERIFY allows for a
        // deletion that happens later in the event loop.
        QPointer<QBuffer> button = new QBuffer;
        f.sender->attachButton(button);
        f.sender->socketDisconnected();
        QVERIFY(!f.sender->button());
        QTRY_VERIFY(!button);
        f.sender->socketRead(); // nothing to read from, nothing happens
        QCOMPARE(f.sent(), Datagrams{});
    }
};

QTEST_GUILESS_MAIN(TestAudioSendThread)
#include "tst_audiosendthread.moc"
