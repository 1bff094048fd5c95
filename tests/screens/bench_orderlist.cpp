/*
 * Benchmarks the order list screen rendered offscreen. initTestCase loads the main QML window with
 * a RecordingCm exposed as `cm`. It gives the store a connected driver, opens the dashboard's
 * planning tab, waits until the list has sent its request, and builds one 200-row JSON answer.
 * showTwoHundredOrders feeds that answer to the store's fillOrderList and times until the next
 * swapped frame. flickThroughTwoHundredOrders then moves contentY 40 px at a time, times each
 * frame and prints mean, 95th percentile and maximum. The window, store and answer are shared by
 * both benchmarks and are torn down by resetting the engine.
 */
#include "core/qmlurlinterceptor.h"
#include "recordingcm.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>

// The order list with 200 orders, offscreen: the time from the answer's
// arrival to the filled list on screen, and the time of each frame while the
// list is flicked through.
class BenchOrderList : public QObject
{
    Q_OBJECT

    RecordingCm m_cm;
    // Held by pointer so cleanupTestCase can destroy the window and all QML while m_cm, which the
    // QML uses as `cm`, is still alive.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Owned by the engine's object tree, so it is valid only between initTestCase and
    // cleanupTestCase, like m_store.
    QQuickWindow *m_window = nullptr;
    QObject *m_store = nullptr;
    // Built once in initTestCase, so building the JSON stays outside the timed loops.
    QString m_answer;

    // Depth-first, pre-order search of the visual item tree by objectName. It returns the first
    // match, or nullptr when no item in the subtree has that name.
    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        return nullptr;
    }

    QQuickItem *list() const
    {
        // Searched again on every call, so a view the QML has recreated is still found.
        return find(m_window->contentItem(), QStringLiteral("orderListView"));
    }

    // Waits for the next frame the window puts on screen.
    bool nextFrame()
    {
        // The spy is connected before update() is requested, so a swap that happens quickly is not
        // missed. It returns false when no frame arrives within 2 s.
        QSignalSpy swapped(m_window, &QQuickWindow::frameSwapped);
        m_window->update();
        return swapped.wait(2000);
    }

    // Builds a server-style answer with `count` rows. For i = 45: idc "1045", date day 10 + 45/20
    // = 12, hour 06 + 45%16 = 19, minutes 45, and terminal 2. Because 45 is a multiple of 3 it
    // gets the long obs text, because it is odd it gets an estimate, and accepted is "7" because
    // 45%4 ≠ 0.
    static QString answer(int count)
    {
        QJsonArray rows;
        for (int i = 1; i <= count; ++i) {
            rows.append(QJsonObject{
                {QStringLiteral("idc"), QString::number(1000 + i)},
                {QStringLiteral("date"),
                 QStringLiteral("%1/12/2026").arg(10 + i / 20, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("hour"), QStringLiteral("%1:%2")
                                             .arg(6 + i % 16, 2, 10, QLatin1Char('0'))
                                             .arg(i % 60, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("origin"),
                 QStringLiteral("%1 rue de la République, 69002 Lyon").arg(i)},
                {QStringLiteral("dest"),
                 QStringLiteral("Aéroport Lyon-Saint Exupéry, terminal %1").arg(1 + i % 2)},
                {QStringLiteral("origin_lat"), QStringLiteral("45.76")},
                {QStringLiteral("origin_lon"), QStringLiteral("4.83")},
                {QStringLiteral("dest_lat"), QStringLiteral("45.72")},
                {QStringLiteral("dest_lon"), QStringLiteral("5.08")},
                {QStringLiteral("firstname"), QStringLiteral("Client")},
                {QStringLiteral("lastname"), QStringLiteral("N%1").arg(i)},
                {QStringLiteral("civ"), QStringLiteral("M.")},
                {QStringLiteral("phone"), QStringLiteral("0600000000")},
                {QStringLiteral("obs"),
                 i % 3 == 0 ? QStringLiteral(
                                  "Code porte 4B12, appeler le 06 12 34 56 78 ou www.example.org")
                            : QString()},
                {QStringLiteral("estimate"), i % 2 ? QStringLiteral("35 €") : QString()},
                {QStringLiteral("payment"), QString::number(1 + i % 8)},
                {QStringLiteral("status"), QStringLiteral("incoming")},
                {QStringLiteral("accepted"), i % 4 ? QStringLiteral("7") : QStringLiteral("0")},
            });
        }
        // Wrapped in the envelope the store expects, status "200" with rows under "data", and
        // serialised compactly.
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("status"), QStringLiteral("200")},
                                      {QStringLiteral("data"), rows}})
                .toJson(QJsonDocument::Compact));
    }

private slots:
    void initTestCase()
    {
        // Set before the engine exists, so these settings are already in place when the QML first
        // loads.
        m_cm.setSettings({{QStringLiteral("map_tile_host"), QStringLiteral("none")},
                          {QStringLiteral("map_routing"), QStringLiteral("off")}});
        m_engine = std::make_unique<QQmlApplicationEngine>();
        prepareFrontEndEngine(*m_engine);
        // Set before load() so that bindings to `cm` resolve on the first evaluation.
        m_engine->rootContext()->setContextProperty(QStringLiteral("cm"), &m_cm);
        m_engine->load(QUrl(QStringLiteral("qrc:/main")));
        // Stops the test here if qrc:/main failed to load, before the cast below uses the root
        // object.
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        m_window->resize(414, 800);
        // No frameSwapped can arrive before the window is exposed, so nextFrame would fail without
        // this wait.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_store = m_window->findChild<QObject *>(QStringLiteral("mainData"));
        // Driver identity and the connected state are given to the store before the dashboard
        // opens, so the pages opened next see a signed-in, connected driver.
        m_store->setProperty("driver_id", QStringLiteral("7"));
        m_store->setProperty("group", QStringLiteral("3"));
        QMetaObject::invokeMethod(m_store, "setConnected", Q_ARG(QVariant, true));
        QMetaObject::invokeMethod(m_window, "changePage",
                                  Q_ARG(QVariant, QStringLiteral("Dashboard")), Q_ARG(QVariant, -1),
                                  Q_ARG(QVariant, QStringLiteral("undefined")));
        QMetaObject::invokeMethod(m_window, "displayTab",
                                  Q_ARG(QVariant, QStringLiteral("planning")),
                                  Q_ARG(QVariant, QVariant()));
        // QTRY_VERIFY polls with the event loop running, so the tab's QML gets the chance to
        // create the view.
        QTRY_VERIFY(list());
        // The list has asked for its orders: the answers below are not wiped by its opening.
        QTRY_VERIFY(!m_cm.requestsFor(QStringLiteral("commandes_prevu")).isEmpty());
        QMetaObject::invokeMethod(m_window, "hideLoader");
        m_answer = answer(200);
    }

    // Destroys the engine and with it the window and store, while m_cm is still alive.
    void cleanupTestCase() { m_engine.reset(); }

    // From the answer's arrival (the worker calls the fill function) to the
    // first frame showing the list, which can then be scrolled.
    void showTwoHundredOrders()
    {
        // Each answer replaces the whole list, as the server's does.
        QBENCHMARK
        {
            QMetaObject::invokeMethod(m_store, "fillOrderList", Q_ARG(QVariant, m_answer));
            QVERIFY(nextFrame());
            QCOMPARE(list()->property("count").toInt(), 200);
            QVERIFY(list()->property("contentHeight").toReal() > list()->height());
        }
    }

    // Each frame of a sweep through the 200 rows, 40 px at a time: the time
    // from the scroll step to the frame on screen.
    void flickThroughTwoHundredOrders()
    {
        // Relies on showTwoHundredOrders, which QtTest runs first because it is declared first,
        // having filled the list. That slot is the only source of the 200 rows.
        QQuickItem *view = list();
        QTRY_COMPARE(view->property("count").toInt(), 200);
        QVector<qint64> frames;
        // Each benchmark iteration restarts from the top and clears `frames`, so the figures
        // printed afterwards come from the last iteration only.
        QBENCHMARK
        {
            frames.clear();
            view->setProperty("contentY", 0);
            QVERIFY(nextFrame());
            const qreal end = view->property("contentHeight").toReal() - view->height();
            for (qreal y = 40; y < end; y += 40) {
                // Times only the scroll step and its frame. The jump back to contentY 0 before the
                // loop is not timed.
                QElapsedTimer timer;
                timer.start();
                view->setProperty("contentY", y);
                QVERIFY(nextFrame());
                // Stored in microseconds, which the printout divides by 1000 to give milliseconds.
                frames.append(timer.nsecsElapsed() / 1000);
            }
        }
        QVERIFY(!frames.isEmpty());
        // Sorted so the percentile is read by index and the maximum is the last element.
        std::sort(frames.begin(), frames.end());
        qint64 sum = 0;
        for (qint64 f : frames)
            sum += f;
        // The 95th percentile index is size*95/100, rounded down, so it always stays inside the
        // vector. For example, 320 frames read index 304 and 1 frame reads index 0.
        qInfo("frames while flicking: %d, mean %.2f ms, 95th percentile %.2f ms, max %.2f ms",
              int(frames.size()), sum / 1000.0 / frames.size(),
              frames.at(frames.size() * 95 / 100) / 1000.0, frames.last() / 1000.0);
    }
};

// Creates the application object that the QML engine and window need, then runs the private slots
// in declaration order.
QTEST_MAIN(BenchOrderList)
#include "bench_orderlist.moc"
