/*
 * Tests the generic path that both data worker types (1 and 2) share when launched through
 * ThreadManager::launch. A good answer is passed, together with the request form, to the front-end
 * function named by "fill". A failed or timed-out request ends with a fixed series of failure
 * calls instead. Each test queues the server's answer, launches a worker, waits for the fixture to
 * go idle, and compares the recorded front-end calls. The request timeout is a static on
 * ThreadWorker, so cleanup sets it back after each test.
 */
#include "api/http.h"
#include "workerfixture.h"
#include "workers/threadmanager.h"
#include "workers/threadworker.h"

#include <QtTest>

using Answer = TestHttpServer::Answer;

// The generic path of both data workers: the answer reaches the function named
// by "fill", failures end with the three failure calls.
class TestDataWorkers : public QObject
{
    Q_OBJECT

private slots:
    // The time-out row lowers the shared request timeout to 200 ms. Restoring the default here
    // keeps that setting out of the tests that follow.
    void cleanup() { ThreadWorker::setRequestTimeout(HTTP::DefaultTimeoutMs); }

    void goodAnswerReachesTheFillFunction_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("dontShowLoader");
        QTest::newRow("type 1") << 1 << false;
        QTest::newRow("type 2") << 2 << false;
        QTest::newRow("type 1, dontshowloader") << 1 << true;
        QTest::newRow("type 2, dontshowloader") << 2 << true;
    }
    void goodAnswerReachesTheFillFunction()
    {
        QFETCH(int, type);
        QFETCH(bool, dontShowLoader);
        WorkerFixture f({"fillCalls"});
        f.server.enqueue(Answer::json(R"({"status":"200","data":[{"id":"7"}]})"));
        QVariantMap form{{"p", "get_calls"}, {"driver_id", "3"}, {"fill", "fillCalls"}};
        if (dontShowLoader)
            form.insert("dontshowloader", true);
        ThreadManager().launch(type, &f.properties, form);
        QVERIFY(f.waitForIdle());

        // The loader is hidden after the fill call unless the form asks for dontshowloader.
        QStringList expected{"mainData.connectivityOk", "mainData.fillCalls"};
        if (!dontShowLoader)
            expected << "mainData.hideLoaders";
        QCOMPARE(f.frontEnd.names(), expected);
        const QJsonObject answer =
            WorkerFixture::jsonArgument(f.frontEnd.callsNamed("fillCalls").at(0));
        QCOMPARE(answer.value("data").toArray().at(0).toObject().value("id").toString(),
                 QStringLiteral("7"));
        // The fill function receives the request form under "request" along with the server's
        // data.
        QCOMPARE(answer.value("request").toObject().value("driver_id").toString(),
                 QStringLiteral("3"));
    }

    void failuresEndWithTheFailureCalls_data()
    {
        QTest::addColumn<bool>("timeout");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("time-out")
            << true
            << QStringList{
                   "mainData.connectivityOk()",
                   "mainData.connectivityFailure(Operation canceled)",
                   R"(mainData.revertChangeFromRequest({"fill":"fillCalls","p":"get_calls"}))",
                   "mainData.hideLoaders()",
                   "mainData.unlockReload()",
                   "mainData.errorHandler()"};
        QTest::newRow("server error")
            << false
            << QStringList{"mainData.connectivityOk()", "mainWindow.showError(Refusé)",
                           "mainData.hideLoaders()", "mainData.unlockReload()",
                           "mainData.errorHandler()"};
    }
    void failuresEndWithTheFailureCalls()
    {
        QFETCH(bool, timeout);
        QFETCH(QStringList, expected);
        WorkerFixture f({"fillCalls"});
        if (timeout) {
            // A silent server and a 200 ms timeout make the request abort, and it is reported as
            // "Operation canceled". revertChangeFromRequest then receives the form as JSON.
            ThreadWorker::setRequestTimeout(200);
            f.server.enqueue(Answer::silence());
        } else {
            f.server.enqueue(Answer::json(R"({"status":"500","message":"Refusé"})"));
        }
        ThreadManager().launch(1, &f.properties,
                               QVariantMap{{"p", "get_calls"}, {"fill", "fillCalls"}});
        QVERIFY(f.waitForIdle());
        QCOMPARE(f.frontEnd.texts(), expected);
        // unlockReload is called with one empty string in both failure cases.
        QCOMPARE(f.frontEnd.callsNamed("unlockReload").at(0).args, QVariantList{QString()});
    }

    void unknownFillFunctionIsHarmless()
    {
        WorkerFixture f;
        ThreadManager().launch(2, &f.properties,
                               QVariantMap{{"p", "groups"}, {"fill", "fillNothing"}});
        QVERIFY(f.waitForIdle());
        // A fill name the front end does not have causes no error. The worker still reports
        // connectivity and hides the loaders.
        QCOMPARE(f.frontEnd.names(),
                 (QStringList{"mainData.connectivityOk", "mainData.hideLoaders"}));
    }

    void getResultsSendsNothingAndEnds()
    {
        WorkerFixture f;
        // "getresults" sends no request and calls nothing in the front end, but it still starts a
        // thread and that thread ends.
        QThread *thread =
            ThreadManager().launch(2, &f.properties, QVariantMap{{"p", "getresults"}});
        QVERIFY(thread);
        QVERIFY(WorkerFixture::waitForThread(thread));
        QVERIFY(f.waitForIdle());
        QCOMPARE(f.server.requestCount(), 0);
        QVERIFY(f.frontEnd.calls().isEmpty());
    }
};

QTEST_MAIN(TestDataWorkers)
#include "tst_dataworkers.moc"
