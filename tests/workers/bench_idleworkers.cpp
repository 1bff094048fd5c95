#include "app/startup.h"
#include "bridge/contentmanager.h"
#include "core/propertiesmanager.h"
#include "core/settingsstore.h"
#include "workers/threadmanager.h"
#include "workers/workerpacing.h"

#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QtTest>
#include <ctime>

namespace {

// Simulated minutes of one measurement; every pause of the workers is shrunk
// by the same factor, so a minute's passes run in `1 / Speed` minutes.
constexpr int Minutes = 2;
constexpr double Speed = 60.0;

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// CPU used by the whole process while the event loop idles for `minutes`
// simulated minutes.
double idleCpuMs(int minutes)
{
    const double start = processCpuMs();
    QTest::qWait(int(minutes * 60'000 / Speed));
    return processCpuMs() - start;
}

} // namespace

// CPU time of the three endless workers while the driver is signed out and the
// application idles, per minute: the program with its real front end, with and
// without the workers, the difference being theirs (it includes the main
// thread's answers to their front-end calls).
class BenchIdleWorkers : public QObject
{
    Q_OBJECT
    QQmlApplicationEngine m_engine;
    ContentManager m_cm;
    std::unique_ptr<PropertiesManager> m_properties;

private slots:
    void initTestCase()
    {
        m_properties.reset(Startup::loadFrontEnd(m_engine, m_cm));
        QVERIFY(m_properties);
        QTest::qWait(500); // first frames
        // A main document without a function the workers call would otherwise
        // write a warning per pass, which is not the workers' cost.
        QLoggingCategory::setFilterRules(QStringLiteral("korrivanto.core.warning=false"));
    }

    void idleCpuPerMinute_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed out") << false;
        // A driver whose position does not change, with the application in the background.
        QTest::newRow("signed in, in the background") << true;
    }
    // QtTest runs a benchmark function twice: a warm-up, then the measurement.
    void idleCpuPerMinute()
    {
        QFETCH(bool, signedIn);
        QObject *data = m_properties->mainData();
        data->setProperty("connected", signedIn);
        data->setProperty("forground", !signedIn);
        SettingsStore::setValues({{"token", signedIn ? "t0k" : ""},
                                  {"driver_id", signedIn ? "7" : ""},
                                  {"group", signedIn ? "g1" : ""},
                                  {"latitude", 48.85},
                                  {"longitude", 2.35},
                                  {"latitudeold", 48.85},
                                  {"longitudeold", 2.35}});
        const double baseline = idleCpuMs(Minutes);
        ThreadManager threads;
        threads.pacing().setTimeScale(1 / Speed);
        double withWorkers = 0;
        QBENCHMARK_ONCE
        {
            threads.startGps(m_properties.get());
            threads.startCheckNotif(m_properties.get());
            threads.startTokenForNotif(m_properties.get());
            withWorkers = idleCpuMs(Minutes);
        }
        threads.stopPermanentWorkers();
        const double perMinute = qMax(0.0, withWorkers - baseline) / Minutes;
        qInfo("idle CPU of the three endless workers, %s: %.1f ms per minute "
              "(process %.1f ms with them, %.1f ms without, over %d minutes)",
              QTest::currentDataTag(), perMinute, withWorkers, baseline, Minutes);
        QVERIFY(withWorkers > 0);
    }
};

QTEST_MAIN(BenchIdleWorkers)
#include "bench_idleworkers.moc"
