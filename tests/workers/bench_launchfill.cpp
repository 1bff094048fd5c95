/*
 * Measures how long a generic request takes from launch until its fill function runs on the main
 * thread, next to a plain QNetworkAccessManager post that gets the same answer. Both go against
 * the fixture's loopback server in the same run. Each data row picks the answer size, which of the
 * two paths runs, and whether debug logging stays on. Both paths share one exchange lambda, so the
 * warm-up call and the benchmarked calls are the same code. After the loop the test waits for the
 * workers to go idle and clears the logging rules.
 */
#include "bridge/contentmanager.h"
#include "workerfixture.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using Answer = TestHttpServer::Answer;

// From launching a generic request to its fill function running on the main
// thread, beside a bare exchange of the same answer with a plain client, both
// against the loopback server in the same run. The main thread only runs the
// fill function: the worker posts, parses and serialises.
class BenchLaunchFill : public QObject
{
    Q_OBJECT

    static QByteArray answerOfSize(int bytes)
    {
        // The size only comes close to `bytes`. Rows are added until they reach bytes - 40, and
        // the last row added can go past that. The envelope around them adds 26 bytes.
        QByteArray rows;
        int i = 0;
        while (rows.size() < bytes - 40) {
            if (!rows.isEmpty())
                rows += ',';
            rows += "{\"idc\":\"" + QByteArray::number(i++) +
                    "\",\"origin\":\"1 rue de la Gare, Lyon\"}";
        }
        return "{\"status\":\"200\",\"data\":[" + rows + "]}";
    }

private slots:
    void launchToFill_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bare");
        QTest::addColumn<bool>("logging");
        QTest::newRow("1 KB, bare exchange") << 1024 << true << false;
        QTest::newRow("1 KB, launch to fill") << 1024 << false << false;
        QTest::newRow("1 KB, launch to fill, debug log on") << 1024 << false << true;
        QTest::newRow("200 KB, bare exchange") << 200 * 1024 << true << false;
        QTest::newRow("200 KB, launch to fill") << 200 * 1024 << false << false;
        QTest::newRow("200 KB, launch to fill, debug log on") << 200 * 1024 << false << true;
    }
    void launchToFill()
    {
        QFETCH(int, size);
        QFETCH(bool, bare);
        QFETCH(bool, logging);
        // The logging rows set no rules at all, so nothing is filtered. Every other row switches
        // off debug output for the program's categories, which keeps log formatting out of the
        // timing.
        QLoggingCategory::setFilterRules(logging ? QString()
                                                 : QStringLiteral("korrivanto.*.debug=false"));
        WorkerFixture f({"fillBench"});
        ContentManager cm;
        cm.setPropertiesManager(&f.properties);
        // Every request gets this one default answer, whatever its "p" is, so the bare post and
        // the worker launch receive the same body.
        f.server.setDefaultAnswer(Answer::json(answerOfSize(size)));
        QNetworkAccessManager plain;
        // The builder is deterministic, so a second call gives the length the bare path must read
        // back.
        const int expectedSize = answerOfSize(size).size();
        // Counts the exchanges so that each launch sends its own "p", such as bench_1, bench_2 and
        // so on.
        int n = 0;
        const auto exchange = [&] {
            ++n;
            if (bare) {
                QNetworkRequest request(QUrl(f.server.baseUrl()));
                request.setHeader(QNetworkRequest::ContentTypeHeader,
                                  "application/x-www-form-urlencoded");
                QNetworkReply *reply = plain.post(request, "p=bench&source=app");
                QEventLoop loop;
                connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
                loop.exec();
                const QByteArray body = reply->readAll();
                delete reply;
                QCOMPARE(body.size(), expectedSize);
            } else {
                // Only the wait for the "fillBench" call runs on the main thread. The request,
                // parsing and serialising happen on the worker.
                cm.openThreadOne({{"p", QStringLiteral("bench_%1").arg(n)}, {"fill", "fillBench"}});
                // Blocks in the event loop until the recording front end has seen the fill call.
                // Clearing the record afterwards makes the next exchange wait for a new call
                // rather than count the old one.
                while (f.frontEnd.count("fillBench") < 1)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                f.frontEnd.clear();
            }
        };
        exchange(); // first use of the network stack and the QML engine
        QBENCHMARK
        {
            exchange();
        }
        // Waits for every launched worker to finish before the fixture and the ContentManager are
        // destroyed.
        QVERIFY(f.waitForIdle());
        // Resets the rules so the debug filter set above does not carry into the next data row.
        QLoggingCategory::setFilterRules(QString());
    }
};

QTEST_MAIN(BenchLaunchFill)
#include "bench_launchfill.moc"
