#include "bridge/contentmanager.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

// What the speech engine costs the main thread, which is frozen for as long as
// a call takes: the first spoken announcement of a fresh `cm`, after start-up
// has let its first frame through, and the engine's making, which start-up does
// at the first idle moment after that frame.
class BenchSpeech : public QObject
{
    Q_OBJECT

    static constexpr int Runs = 7;

    // Median over fresh `cm`s of the time `measured` takes after `before`.
    static void report(const char *what, const std::function<void(ContentManager &)> &before,
                       const std::function<void(ContentManager &)> &measured)
    {
        QVector<double> runs;
        for (int i = 0; i < Runs; ++i) {
            ContentManager cm;
            before(cm);
            QTest::qWait(50);
            QElapsedTimer clock;
            clock.start();
            measured(cm);
            runs.append(clock.nsecsElapsed() / 1e6);
        }
        // The first run also loads the speech plugins, as the program's first does.
        const double cold = runs.constFirst();
        std::sort(runs.begin(), runs.end());
        const double median = runs.at(runs.size() / 2);
        qInfo("%s: median %.3f ms (min %.3f, max %.3f) over %d; %.3f ms in the process's first",
              what, median, runs.constFirst(), runs.constLast(), Runs, cold);
        QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
    }

private slots:
    // First, so that its first run also loads the speech plugins.
    void makingTheEngineAtTheIdleMoment()
    {
        report(
            "making the speech engine after the first frame", [](ContentManager &) {},
            [](ContentManager &cm) { cm.prepareSpeech(); });
    }

    void firstSpeakOnTheMainThread()
    {
        report(
            "first speak() on the main thread", [](ContentManager &cm) { cm.prepareSpeech(); },
            [](ContentManager &cm) { cm.speak(QStringLiteral("Nouvelle course")); });
    }

    // An announcement before the idle moment (or a program that never had
    // one) makes the engine inside speak(), as every first speak() once did.
    void firstSpeakMakingTheEngine()
    {
        report(
            "first speak() making the engine", [](ContentManager &) {},
            [](ContentManager &cm) { cm.speak(QStringLiteral("Nouvelle course")); });
    }
};

QTEST_MAIN(BenchSpeech)
#include "bench_speech.moc"
