#include "radiotestkit.h"

#include "bridge/contentmanager.h"
#include "core/settingsstore.h"
#include "radio/audioplaythread.h"
#include "radio/talktones.h"
#include "radiorelay.h"

#include <QtTest>

// One driver's radio: `cm` with recording sound devices, through the relay.
struct Driver
{
    Driver(const RadioRelay &relay, int silenceMs) : devices(std::make_shared<FakeDevices>())
    {
        RadioConfig config =
            loopbackConfig(QHostAddress(QHostAddress::LocalHost), relay.port(), devices);
        config.silenceMs = silenceMs;
        cm.setRadioConfig(config);
        cm.startRadio();
        cm.initRadio();
    }
    ScriptedCapture &mic() { return *devices->capture; }
    QString count() { return cm.radioPlayer()->nbrUser(); }

    std::shared_ptr<FakeDevices> devices;
    ContentManager cm;
};

static QByteArray speech(int frame)
{
    QByteArray b(RadioAudio::FrameBytes, Qt::Uninitialized);
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(frame * 13 + i);
    return b;
}

class TestRadioLoopback : public QObject
{
    Q_OBJECT

    RadioRelay m_relay;

private slots:
    void initTestCase()
    {
        SettingsStore::setValue(QString::fromLatin1(SettingsKey::RadioOn), "on");
        // The talk tones share the stand-in output's record with the voice: this
        // test follows the voice alone (tst_radiocontrol covers the tones).
        SettingsStore::setValue(QString::fromLatin1(TalkTones::SettingKey), "off");
        QVERIFY(m_relay.listen(QHostAddress(QHostAddress::LocalHost), 0));
    }

    void twoDriversTalkThroughTheRelay()
    {
        const int silenceMs = 300;
        Driver a(m_relay, silenceMs), b(m_relay, silenceMs), elsewhere(m_relay, silenceMs);
        a.cm.sendTickRadio(QStringLiteral("17"));
        b.cm.sendTickRadio(QStringLiteral("17"));
        elsewhere.cm.sendTickRadio(QStringLiteral("18"));
        QTRY_COMPARE(b.count(), QStringLiteral("2"));
        a.cm.sendTickRadio(QStringLiteral("17"));
        QTRY_COMPARE(a.count(), QStringLiteral("2"));
        QTRY_COMPARE(elsewhere.count(), QStringLiteral("1"));

        // A names itself, as the radio tile does: B learns the name, nobody talks yet.
        a.cm.sendMe(QStringLiteral("guyTalk=Paul"));
        QTRY_COMPARE(b.cm.guyTalk(), QStringLiteral("Paul"));
        QVERIFY(!b.cm.someTalk());

        // The talk reaches B with its first voice frame; the markers stay at the relay.
        a.cm.talk(true);
        QVERIFY(a.cm.iTalk());
        QByteArray said;
        for (int i = 0; i < 10; ++i) {
            a.mic().feed(speech(i));
            a.mic().notifyNow();
            said += speech(i);
            if (i == 0) {
                QTRY_VERIFY(b.cm.someTalk());
                // B cannot take the floor while A talks.
                b.cm.talk(true);
                QVERIFY(!b.cm.iTalk());
            }
            QTest::qWait(20);
            QVERIFY(b.cm.someTalk());
        }
        a.cm.talk(false);
        QTRY_COMPARE(b.devices->played.bytes, said);
        QVERIFY(b.cm.someTalk());
        QCOMPARE(b.cm.guyTalk(), QStringLiteral("Paul"));

        // The talk ends a silence period after the last frame, then B may talk.
        QElapsedTimer sinceLast;
        sinceLast.start();
        QTRY_VERIFY_WITH_TIMEOUT(!b.cm.someTalk(), 5 * silenceMs);
        QVERIFY(sinceLast.elapsed() >= silenceMs - 100);
        QCOMPARE(b.cm.guyTalk(), QString());
        b.cm.talk(true);
        QVERIFY(b.cm.iTalk());
        b.mic().feed(speech(50));
        b.mic().notifyNow();
        b.cm.talk(false);
        QTRY_COMPARE(a.devices->played.bytes, speech(50));
        QTRY_COMPARE(m_relay.stats().markers, quint64(4));

        // Nothing crossed to the other group, nothing came back to the talkers.
        QCOMPARE(elsewhere.devices->played.bytes, QByteArray());
        QCOMPARE(elsewhere.cm.guyTalk(), QString());
    }
};

QTEST_GUILESS_MAIN(TestRadioLoopback)
#include "tst_radioloopback.moc"
