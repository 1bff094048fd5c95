/*
 * Benchmarks two desktop latencies against one QElapsedTimer. TimedNotifier and TimedSound are
 * supplied through the integration's factory options and record the timer's reading when they are
 * called. The talk-tone case records the first write to FakeDevices' played output. Each case
 * repeats Runs times, turns nanosecond differences into microseconds, and only logs the medians
 * with qInfo.
 */
#include "../radio/radiotestkit.h"

#include "bridge/contentmanager.h"
#include "core/propertiesmanager.h"
#include "core/qmlurlinterceptor.h"
#include "desktop/attentionsound.h"
#include "desktop/desktopintegration.h"
#include "desktop/desktopnotifier.h"
#include "desktop/keyboardpushtotalk.h"
#include "recordingcm.h"

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>

// Latencies of the desktop integration, as medians over repeated runs:
// - an offer reaching the store to its notification and sound starting
//   (the program's own path: store, watcher, attention; budget 100 ms);
// - the space bar pressed to the first bytes of the talk tone written to the
//   sound output (budget 30 ms).
namespace {

// The parameter is taken by value, so sorting does not touch the caller's vector. For an even
// count this takes the upper middle value: index 15 of 30 runs. An empty list gives -1.
qint64 medianOf(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

class TimedNotifier : public DesktopNotifier
{
public:
    // Neither pointer is owned. Both point to locals of the benchmark, which outlive the
    // integration that calls show.
    explicit TimedNotifier(qint64 *at, QElapsedTimer *clock) : m_at(at), m_clock(clock) {}
    void show(const QString &, const QString &, const QString &) override
    {
        *m_at = m_clock->nsecsElapsed();
    }

private:
    qint64 *m_at;
    QElapsedTimer *m_clock;
};

class TimedSound : public AttentionSound
{
public:
    // Like TimedNotifier, this stores the reading in a value it does not own; the volume argument
    // is ignored.
    explicit TimedSound(qint64 *at, QElapsedTimer *clock) : m_at(at), m_clock(clock) {}
    void play(qreal) override { *m_at = m_clock->nsecsElapsed(); }

private:
    qint64 *m_at;
    QElapsedTimer *m_clock;
};

} // namespace

class BenchDesktop : public QObject
{
    Q_OBJECT

    static constexpr int Runs = 30;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void offerToNotificationAndSound()
    {
        RecordingCm cm;
        // The settings are handed to cm, which is exposed to QML before main is loaded.
        cm.setSettings({{QStringLiteral("map_routing"), QStringLiteral("off")},
                        {QStringLiteral("map_tile_host"), QStringLiteral("none")}});
        QQmlApplicationEngine engine;
        prepareFrontEndEngine(engine);
        engine.rootContext()->setContextProperty(QStringLiteral("cm"), &cm);
        engine.load(QUrl(QStringLiteral("qrc:/main")));
        QVERIFY(!engine.rootObjects().isEmpty());
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        // The offer store is found by its object name in the loaded window.
        QObject *store = window->findChild<QObject *>(QStringLiteral("mainData"));
        QElapsedTimer clock;
        clock.start();
        qint64 notified = -1, sounded = -1;
        DesktopIntegration::Options options;
        // The factories capture notified, sounded and the clock by reference, so each call writes
        // the current run's timestamps.
        options.makeNotifier = [&] { return std::make_unique<TimedNotifier>(&notified, &clock); };
        options.makeSound = [&] { return std::make_unique<TimedSound>(&sounded, &clock); };
        DesktopIntegration::attach(window, store, &cm, options);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A second window takes focus, and the test waits until the main window is inactive. Every
        // run is therefore measured with the main window in the background.
        QWindow other;
        other.resize(40, 40);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!window->isActive());

        QVector<qint64> toNotification, toSound;
        for (int i = 0; i < Runs; ++i) {
            // The store is unlocked before each offer. Each run also uses a new idc and an
            // acceptance deadline 60 s ahead, in the dd-MM-yyyy HH:mm:ss form.
            QMetaObject::invokeMethod(store, "unlockNotificationOrder",
                                      Q_ARG(QVariant, QVariant()));
            const QString until = QDateTime::currentDateTime().addSecs(60).toString(
                QStringLiteral("dd-MM-yyyy HH:mm:ss"));
            const QString answer =
                QStringLiteral("{\"data\":[{\"idc\":\"%1\",\"origin\":\"Place Bellecour, "
                               "Lyon\",\"dest\":\"Gare Part-Dieu\",\"date\":\"13/12/2026\","
                               "\"hour\":\"14:30\",\"acceptable_until\":\"%2\"}]}")
                    .arg(i)
                    .arg(until);
            // Resetting both to -1 makes qWaitFor wait for this run's calls, up to 2000 ms.
            notified = sounded = -1;
            const qint64 start = clock.nsecsElapsed();
            QMetaObject::invokeMethod(store, "fillOrderNotification", Q_ARG(QVariant, answer));
            QVERIFY(QTest::qWaitFor([&] { return notified >= 0 && sounded >= 0; }, 2000));
            // nsecsElapsed is in nanoseconds, and dividing by 1000 gives microseconds.
            toNotification.append((notified - start) / 1000);
            toSound.append((sounded - start) / 1000);
        }
        qInfo("offer to notification: median %lld us; to sound: median %lld us (%d runs)",
              medianOf(toNotification), medianOf(toSound), Runs);
    }

    void keyPressToTalkTone()
    {
        UdpPeer server;
        // The radio talks to a local UDP peer and uses fake audio devices whose played output
        // reports each write.
        auto devices = std::make_shared<FakeDevices>();
        ContentManager cm;
        cm.setRadioConfig(loopbackConfig(server.address(), server.port(), devices));
        cm.startRadio();
        QQuickWindow window;
        window.resize(200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Space on this window is routed to cm.talk, true on press and false on release.
        KeyboardPushToTalk keys(&window, [&cm](bool talk) { cm.talk(talk); });
        QElapsedTimer clock;
        clock.start();
        qint64 firstWrite = -1;
        // Only the first write after each press is kept, because firstWrite is reset at the start
        // of every run.
        devices->played.onWrite = [&](qint64) {
            if (firstWrite < 0)
                firstWrite = clock.nsecsElapsed();
        };
        QVector<qint64> toTone;
        for (int i = 0; i < Runs; ++i) {
            firstWrite = -1;
            const qint64 start = clock.nsecsElapsed();
            QTest::keyPress(&window, Qt::Key_Space);
            QVERIFY(QTest::qWaitFor([&] { return firstWrite >= 0; }, 1000));
            toTone.append((firstWrite - start) / 1000);
            // Releasing Space must end talking, so every run starts with the radio idle.
            QTest::keyRelease(&window, Qt::Key_Space);
            QVERIFY(!cm.iTalk());
        }
        qInfo("space pressed to talk tone: median %lld us (%d runs)", medianOf(toTone), Runs);
    }
};

QTEST_MAIN(BenchDesktop)
#include "bench_desktop.moc"
