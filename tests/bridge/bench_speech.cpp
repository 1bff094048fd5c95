#include "bridge/contentmanager.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>

// What the first spoken announcement costs the main thread: a fresh `cm`, as
// start-up makes it, then its first speak(). The window is frozen for as long
// as the call takes.
class BenchSpeech : public QObject
{
    Q_OBJECT

    static constexpr int Runs = 7;

private slots:
    void firstSpeakOnTheMainThread()
    {
        QVector<double> runs;
        for (int i = 0; i < Runs; ++i) {
            ContentManager cm;
            // The start-up lets the first frame through before anything is spoken.
            QTest::qWait(50);
            QElapsedTimer clock;
            clock.start();
            cm.speak(QStringLiteral("Nouvelle course"));
            runs.append(clock.nsecsElapsed() / 1e6);
        }
        // The first run also loads the speech plugins, as the program's first speak() does.
        const double cold = runs.constFirst();
        std::sort(runs.begin(), runs.end());
        const double median = runs.at(runs.size() / 2);
        qInfo("first speak() on the main thread: median %.3f ms (min %.3f, max %.3f) over %d; "
              "%.3f ms in the process's first",
              median, runs.constFirst(), runs.constLast(), Runs, cold);
        QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
    }
};

QTEST_MAIN(BenchSpeech)
#include "bench_speech.moc"
