/*
 * Drives ContentManager's radio controls against a loopback UdpPeer that plays the radio server,
 * and checks three outputs at once: the datagrams the server receives, the bytes written to the
 * fake sound devices and the property writes the front end records. ControlFixture builds one
 * wired-up manager per slot. Each slot calls startRadio, initRadio, talk, speaker, logout or
 * sendTickRadio in a chosen order and asserts the states that result. The RadioOn and talk-tone
 * settings are global, so init sets both back to "on" before every slot.
 */
#include "radiotestkit.h"

#include "bridge/contentmanager.h"
#include "core/frontend.h"
#include "core/propertiesmanager.h"
#include "core/settingsstore.h"
#include "radio/audioplaythread.h"
#include "radio/audiosendthread.h"
#include "radio/talktones.h"

#include <QtTest>

// Records the front end's property writes, as mainData receives them.
class RecordingMainData : public QObject
{
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method callable by name through Qt's meta-object system. Each call is
    // stored as "name=value", so a count of 4 becomes "nbrUser=4".
    Q_INVOKABLE void setProperty(const QVariant &prop, const QVariant &val)
    {
        writes.append(prop.toString() + QLatin1Char('=') + val.toString());
    }
    QStringList writes;
};

// `cm` with its radio on loopback, a stand-in radio server and a recording front end.
class ControlFixture
{
public:
    // Members are built in declaration order, so server has its port before the config is made and
    // mainData exists before properties takes its address. cm is declared last and so is destroyed
    // first, while the properties it points to still live. With systemDevices true the platform's
    // devices replace the fakes, and devices is not passed to the radio.
    explicit ControlFixture(int watchdogMs = 10000, bool systemDevices = false)
        : devices(std::make_shared<FakeDevices>()), properties(nullptr, &mainData)
    {
        RadioConfig config = loopbackConfig(server.address(), server.port(),
                                            systemDevices ? AudioDevices::system()
                                                          : std::shared_ptr<AudioDevices>(devices));
        config.watchdogMs = watchdogMs;
        cm.setRadioConfig(config);
        cm.setPropertiesManager(&properties);
    }

    // Needs startRadio first: before it, radioPlayer() returns null, as
    // callsBeforeStartRadioAreHarmless asserts.
    quint16 radioPort() const { return cm.radioPlayer()->socket()->localPort(); }

    UdpPeer server;
    std::shared_ptr<FakeDevices> devices;
    RecordingMainData mainData;
    PropertiesManager properties;
    ContentManager cm;
};

class TestRadioControl : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each slot. tonesCanBeSwitchedOff and speakerStates change these settings,
        // and without this reset the change would leak into later slots.
        SettingsStore::setValue(QString::fromLatin1(SettingsKey::RadioOn), "on");
        SettingsStore::setValue(QString::fromLatin1(TalkTones::SettingKey), "on");
    }

    // The tones play on an output of their own: nothing of them goes to the group.
    void ownTalkIsFramedByLocalTones()
    {
        ControlFixture f;
        f.cm.startRadio();
        f.cm.talk(true);
        QCOMPARE(f.devices->played.bytes, TalkTones::samples(TalkTones::Tone::Start));
        f.cm.talk(true); // a repeated press is no new talk
        f.cm.talk(false);
        QCOMPARE(f.devices->played.bytes, TalkTones::samples(TalkTones::Tone::Start) +
                                              TalkTones::samples(TalkTones::Tone::End));
        f.cm.talk(false); // a release with no talk gives no tone
        QCOMPARE(f.devices->played.bytes.size(),
                 TalkTones::samples(TalkTones::Tone::Start).size() +
                     TalkTones::samples(TalkTones::Tone::End).size());
        // A repeated press sends nothing, but the second release still sends a stop marker. The
        // server therefore sees one start and two stops, then nothing within 100 ms.
        QCOMPARE(f.server.receive(), QByteArray("00StartCom00"));
        QCOMPARE(f.server.receive(), QByteArray("00StopCom00"));
        QCOMPARE(f.server.receive(), QByteArray("00StopCom00"));
        QCOMPARE(f.server.receive(100), QByteArray());
    }

    void refusedTalkHasItsOwnTone()
    {
        ControlFixture f;
        f.cm.startRadio();
        // 320 bytes from the server count as group voice: they make someTalk true, so the next
        // press is refused.
        f.server.send(QByteArray(320, '\x05'), f.radioPort());
        QTRY_VERIFY(f.cm.someTalk());
        // Only the bytes played after this point belong to the refused press.
        const int before = f.devices->played.bytes.size();
        f.cm.talk(true);
        QVERIFY(!f.cm.iTalk());
        QCOMPARE(f.devices->played.bytes.mid(before), TalkTones::samples(TalkTones::Tone::Refused));
        QVERIFY(TalkTones::samples(TalkTones::Tone::Refused) !=
                TalkTones::samples(TalkTones::Tone::Start));
    }

    void tonesCanBeSwitchedOff()
    {
        SettingsStore::setValue(QString::fromLatin1(TalkTones::SettingKey), "off");
        ControlFixture f;
        f.cm.startRadio();
        f.cm.talk(true);
        f.cm.talk(false);
        // With tones off nothing reaches the output, yet the start marker still goes to the
        // server.
        QVERIFY(f.devices->played.bytes.isEmpty());
        QCOMPARE(f.server.receive(), QByteArray("00StartCom00"));
    }

    void callsBeforeStartRadioAreHarmless()
    {
        ControlFixture f;
        f.cm.initRadio();
        f.cm.speaker(true);
        f.cm.speaker(false);
        f.cm.talk(true);
        f.cm.talk(false);
        f.cm.sendTickRadio(QStringLiteral("3"));
        f.cm.sendMe(QStringLiteral("guyTalk=Paul"));
        f.cm.setVolume(0.5);
        f.cm.checkAudioSession();
        f.cm.forceSpeaker(true);
        f.cm.connectTessa(QStringLiteral("00:11:22:33:44:55"));
        f.cm.logout();
        QVERIFY(!f.cm.someTalk());
        QVERIFY(!f.cm.iTalk());
        QCOMPARE(f.cm.guyTalk(), QString());
        QVERIFY(!f.cm.speakerIsEnabled());
        // Before startRadio the link reads as online and no player exists. None of the calls above
        // sent a datagram or wrote a property.
        QVERIFY(f.cm.socketIsOnline());
        QVERIFY(!f.cm.radioPlayer());
        QCOMPARE(f.server.receive(100), QByteArray());
        QVERIFY(f.mainData.writes.isEmpty());
    }

    void startRadioMakesTheRadioOnce()
    {
        ControlFixture f;
        f.cm.startRadio();
        AudioPlayThread *player = f.cm.radioPlayer();
        audiosendthread *sender = f.cm.radioSender();
        QVERIFY(player && sender);
        const quint16 port = f.radioPort();
        QVERIFY(port != 0);
        // Making the radio does not start the player; initRadio does, as speakerStates shows.
        QVERIFY(!player->isRunning());
        f.cm.startRadio();
        QCOMPARE(f.cm.radioPlayer(), player);
        QCOMPARE(f.cm.radioSender(), sender);
        QCOMPARE(f.radioPort(), port);
        // A second startRadio keeps the same player, sender and port and opens no second playback.
        QCOMPARE(f.devices->playbacksMade, 1);
    }

    void tickSendsTheGroupAndPushesTheLastCount()
    {
        ControlFixture f;
        f.cm.startRadio();
        f.cm.sendTickRadio(QStringLiteral("12"));
        quint16 from = 0;
        QCOMPARE(f.server.receive(2000, &from), QByteArray("00Auth00[gid=12]"));
        QCOMPARE(from, f.radioPort());
        // The first tick pushes a count of 0 because no answer has arrived yet. The tick datagram
        // leaves from the radio's own port.
        QCOMPARE(f.mainData.writes, QStringList{"nbrUser=0"});
        // The answer reaches the front end with the following tick.
        f.server.send("nbrUser=4", f.radioPort());
        QTRY_COMPARE(f.cm.radioPlayer()->nbrUser(), QStringLiteral("4"));
        f.cm.sendTickRadio(QStringLiteral("12"));
        // The player stores the server's "nbrUser=4" at once, but the front end gets it only on
        // the next tick.
        QCOMPARE(f.mainData.writes, (QStringList{"nbrUser=0", "nbrUser=4"}));
        f.cm.sendMe(QStringLiteral("guyTalk=Éloïse"));
        QCOMPARE(f.server.receive(), QByteArray("00Auth00[gid=12]"));
        // The name is expected as its UTF-8 bytes, so non-ASCII letters arrive intact.
        QCOMPARE(f.server.receive(), QStringLiteral("guyTalk=Éloïse").toUtf8());
    }

    void speakerStates()
    {
        ControlFixture f;
        f.cm.startRadio();
        // Created: the output exists, muted.
        QVERIFY(f.cm.speakerIsEnabled());
        QCOMPARE(f.devices->playback->volume(), 0.0);
        f.cm.initRadio();
        // initRadio raises the muted output to full volume and starts the player.
        QCOMPARE(f.devices->playback->volume(), 1.0);
        QVERIFY(f.cm.radioPlayer()->isRunning());
        f.cm.setVolume(0.4);
        QCOMPARE(f.devices->playback->volume(), 0.4);

        SettingsStore::setValue(QString::fromLatin1(SettingsKey::RadioOn), "off");
        // The RadioOn setting is read on each call, so changing it flips speakerIsEnabled with no
        // other call.
        QVERIFY(!f.cm.speakerIsEnabled());
        SettingsStore::setValue(QString::fromLatin1(SettingsKey::RadioOn), "on");
        QVERIFY(f.cm.speakerIsEnabled());

        f.cm.speaker(false);
        QVERIFY(!f.cm.speakerIsEnabled());
        // The player stops and restarts asynchronously, hence the polling QTRY checks.
        QTRY_VERIFY(!f.cm.radioPlayer()->isRunning());
        f.cm.speaker(true);
        QVERIFY(f.cm.speakerIsEnabled());
        QTRY_VERIFY(f.cm.radioPlayer()->isRunning());

        f.cm.logout();
        QVERIFY(!f.cm.speakerIsEnabled());
        // Talking stays possible with the speaker off.
        f.cm.talk(true);
        QVERIFY(f.cm.iTalk());
        f.cm.talk(false);
        QVERIFY(!f.cm.iTalk());
        QCOMPARE(f.server.receive(), QByteArray("00StartCom00"));
        QCOMPARE(f.server.receive(), QByteArray("00StopCom00"));
    }

    // Logging out leaves the speaker off from every state, a radio that was
    // made but never listened to included: group voice is dropped afterwards.
    void logoutLeavesTheSpeakerOff_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("created") << "created";
        QTest::newRow("listening") << "listening";
        QTest::newRow("speaker off") << "speaker off";
    }
    void logoutLeavesTheSpeakerOff()
    {
        QFETCH(QString, state);
        ControlFixture f;
        f.cm.startRadio();
        // There are three starting states: "created" skips initRadio, and "speaker off" also turns
        // the speaker off before logout.
        if (state != QLatin1String("created"))
            f.cm.initRadio();
        if (state == QLatin1String("speaker off"))
            f.cm.speaker(false);
        f.cm.logout();
        QVERIFY(!f.cm.speakerIsEnabled());
        QTRY_VERIFY(!f.cm.radioPlayer()->isRunning());
        // The talker's name follows the voice and leaves its effect alone.
        f.server.send(QByteArray(320, '\x05'), f.radioPort());
        f.server.send("guyTalk=Paul", f.radioPort());
        QTRY_COMPARE(f.cm.guyTalk(), QStringLiteral("Paul"));
        // After logout, voice no longer sets someTalk, yet the name datagram still updates
        // guyTalk.
        QVERIFY(!f.cm.someTalk());
    }

    void serverSilenceIsReportedOncePerPeriod()
    {
        // A 150 ms watchdog makes server silence trip quickly; the fixture default is 10000 ms.
        ControlFixture f(150);
        f.cm.startRadio();
        QVERIFY(f.cm.socketIsOnline());
        for (int period = 0; period < 2; ++period) {
            QTRY_VERIFY_WITH_TIMEOUT(f.cm.radioPlayer()->isResetRequested(), 3000);
            // Each silence period is reported offline exactly once: the first read after a reset
            // request is false, and the reads after it are true again.
            QVERIFY(!f.cm.socketIsOnline());
            QVERIFY(f.cm.socketIsOnline());
            QVERIFY(f.cm.socketIsOnline());
        }
        f.cm.sendTickRadio(QStringLiteral("1"));
        // After the silence, the next tick pushes -1 as the user count.
        QCOMPARE(f.mainData.writes.last(), QStringLiteral("nbrUser=-1"));
    }

    void withoutSoundDevicesTheProtocolStillRuns()
    {
        // Uses the platform's devices instead of the fakes, so this slot checks only datagrams and
        // states, not sound.
        ControlFixture f(10000, true);
        f.cm.startRadio();
        f.cm.initRadio();
        f.cm.talk(true);
        QTest::qWait(60);
        f.cm.talk(false);
        f.cm.speaker(false);
        f.cm.speaker(true);
        f.cm.setVolume(0.7);
        QCOMPARE(f.server.receive(), QByteArray("00StartCom00"));
        QCOMPARE(f.server.receive(), QByteArray("00StopCom00"));
        // Voice arriving with no device to play it on is taken in and dropped.
        f.server.send(QByteArray(320, '\x05'), f.radioPort());
        QTRY_VERIFY(f.cm.someTalk());
        f.server.send("nbrUser=2", f.radioPort());
        QTRY_COMPARE(f.cm.radioPlayer()->nbrUser(), QStringLiteral("2"));
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication with no GUI and runs the private slots in turn.
QTEST_GUILESS_MAIN(TestRadioControl)
#include "tst_radiocontrol.moc"
