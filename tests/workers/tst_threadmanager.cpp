/*
 * Tests ThreadManager and its workers. Covered are the refusal of a second one-off launch whose
 * request name is already running, whatever the slot, and the request names that are never
 * deduplicated. ThreadWorker::guarded is checked to turn each kind of exception into one log line
 * and a false result. Permanent workers are checked to run their jobs off the main thread until
 * stopPermanentWorkers ends them, with WorkerPacing pauses that a time scale shortens and a stop
 * ends at once. WorkerFixture supplies the properties manager, the recording front end and the
 * HTTP server each worker talks to.
 */
#include "core/frontend.h"
#include "workerfixture.h"
#include "workers/threadmanager.h"
#include "workers/threadworker.h"
#include "workers/workerpacing.h"

#include <QElapsedTimer>
#include <QtTest>
#include <new>
#include <stdexcept>

namespace {
// Filled by captureLog while the guard test's message handler is installed.
QStringList capturedLog;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog << message;
}
} // namespace

class TestThreadManager : public QObject
{
    Q_OBJECT

    static QVariant form(const QString &p) { return QVariantMap{{"p", p}, {"driver_id", "1"}}; }

private slots:
    // While the first get_calls runs, a second one is refused in either slot, DATAONE or DATATWO.
    // Once the worker is idle, the same launch is accepted again, which yields two requests in
    // total.
    void duplicateRefusedWhileRunningAcceptedAfterKilled()
    {
        WorkerFixture f;
        ThreadManager manager;
        QThread *first = manager.launch(ThreadManager::DATAONE, &f.properties, form("get_calls"));
        QVERIFY(first);
        QVERIFY(!manager.launch(ThreadManager::DATAONE, &f.properties, form("get_calls")));
        QVERIFY(!manager.launch(ThreadManager::DATATWO, &f.properties, form("get_calls")));
        QCOMPARE(f.properties.runningActions(), QStringList{"get_calls"});
        QVERIFY(f.waitForIdle());
        QVERIFY(manager.launch(ThreadManager::DATAONE, &f.properties, form("get_calls")));
        QVERIFY(f.waitForIdle());
        QCOMPARE(f.server.requestNames(), (QStringList{"get_calls", "get_calls"}));
    }

    void someNamesAreNeverDeduplicated_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("order") << "order";
        QTest::newRow("set_status_driver") << "set_status_driver";
        QTest::newRow("mapDrivers") << "mapDrivers";
    }
    // For these names, both launches run at the same time and both requests reach the server.
    void someNamesAreNeverDeduplicated()
    {
        QFETCH(QString, name);
        WorkerFixture f;
        ThreadManager manager;
        QVERIFY(manager.launch(ThreadManager::DATAONE, &f.properties, form(name)));
        QVERIFY(manager.launch(ThreadManager::DATATWO, &f.properties, form(name)));
        QCOMPARE(f.properties.runningActions(), (QStringList{name, name}));
        QVERIFY(f.waitForIdle());
        // QTRY gives the server time to record the second request.
        QTRY_COMPARE(f.server.requestCount(), 2);
    }

    // A form without "p" is tracked under the empty name, so a second nameless launch is refused.
    // The request still carries a "p" field with empty text.
    void formWithoutNameRunsUnderTheEmptyName()
    {
        WorkerFixture f;
        ThreadManager manager;
        const QVariantMap noName{{"type", "userinfo"}};
        QVERIFY(manager.launch(ThreadManager::DATAONE, &f.properties, noName));
        QVERIFY(!manager.launch(ThreadManager::DATAONE, &f.properties, noName));
        QCOMPARE(f.properties.runningActions(), QStringList{QString()});
        QVERIFY(f.waitForIdle());
        QCOMPARE(f.server.requestCount(), 1);
        QVERIFY(f.server.requests().at(0).hasField("p"));
        QCOMPARE(f.server.requests().at(0).p(), QString());
    }

    void guardLogsOneLineAndGoesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line");
        QTest::newRow("runtime error") << 0 << "Runtime error: broken";
        QTest::newRow("bad alloc") << 1 << "Bad alloc: std::bad_alloc";
        QTest::newRow("other standard exception") << 2 << "Error occurred: wrong";
        QTest::newRow("anything else")
            << 3 << "Unknown failure occurred. Possible memory corruption";
    }
    void guardLogsOneLineAndGoesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, line);
        capturedLog.clear();
        // The previous handler is restored before the assertions, so test failures are reported
        // normally.
        const auto previous = qInstallMessageHandler(captureLog);
        const bool ok = ThreadWorker::guarded([kind] {
            switch (kind) {
            case 0:
                throw std::runtime_error("broken");
            case 1:
                throw std::bad_alloc();
            case 2:
                throw std::logic_error("wrong");
            default:
                throw 42;
            }
        });
        qInstallMessageHandler(previous);
        QVERIFY(!ok);
        QCOMPARE(capturedLog, QStringList{line});
    }

    // Stopping wakes the 60-second pause, which returns false and ends the loop without counting a
    // pass. The whole block, including the manager's destruction, must take under 5 seconds.
    void pausesEndWhenTheWorkersStop()
    {
        WorkerFixture f;
        QElapsedTimer clock;
        clock.start();
        {
            ThreadManager manager;
            QAtomicInt passes = 0;
            manager.startPermanent(&f.properties, [&passes](ThreadWorker *worker) {
                while (worker->pause(60000))
                    passes.ref();
            });
            QTest::qWait(50);
            manager.stopPermanentWorkers(5000);
            QCOMPARE(int(passes), 0);
        }
        QVERIFY(clock.elapsed() < 5000);
    }

    void permanentJobReachesTheFrontEnd()
    {
        WorkerFixture f;
        RecordingFrontEnd::seed(f.frontEnd.mainData(), "connected", true);
        ThreadManager manager;
        // A scale of 0.001 turns each 5000 ms pause into about 5 ms, so several passes run
        // quickly.
        manager.pacing().setTimeScale(0.001);
        QAtomicInt seen = 0;
        QThread *thread = manager.startPermanent(&f.properties, [&seen](ThreadWorker *worker) {
            QVERIFY(QThread::currentThread() != qApp->thread());
            while (worker->pause(5000)) {
                QObject *data = worker->propertiesManager()->mainData();
                if (FrontEnd::getProperty(data, Prop::connected).toBool())
                    seen.ref();
                FrontEnd::call(data, Fn::hideLoaders);
            }
        });
        // The QPointer becomes null once the stopped thread object is deleted.
        QPointer<QThread> guard(thread);
        QVERIFY(guard);
        QTRY_VERIFY(int(seen) >= 3);
        manager.stopPermanentWorkers();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(f.frontEnd.count("hideLoaders") >= 3);
    }

    void timeScaleShortensPauses()
    {
        WorkerPacing pacing;
        pacing.setTimeScale(0.001);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(pacing.pause(10000));
        QVERIFY(clock.elapsed() < 1000);
        pacing.stop();
        // After stop, pause returns false without waiting.
        QVERIFY(!pacing.pause(10000));
    }
};

QTEST_MAIN(TestThreadManager)
#include "tst_threadmanager.moc"
