/*
 * Tests FrontEnd's static call, setProperty and getProperty against a QML object rebuilt before
 * each test. From the main thread a call runs directly and returns the QML function's result.
 * Calls from worker threads block until the main thread runs its event loop, which serves them in
 * the order they arrived. An absent function name or a wrong argument count returns an invalid
 * QVariant, logs a "no function" warning and runs nothing.
 */
#include "core/frontend.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

// The channel against a real QML object, as the front end declares its functions.
static const char FrontEndQml[] = R"(
import QtQuick 2.15
QtObject {
    id: root
    property var calls: []
    property string currentPage: "SplashScreen"
    function setProperty(prop, val) { root[prop] = val }
    function getProperty(prop) { return root[prop] }
    function record(a, b) { calls = calls.concat([String(a) + ":" + String(b)]); return calls.length }
    signal emitEvent(var functionName)
}
)";

// record keeps "a:b" entries in calls and returns the new length, so the n-th successful call
// returns n.
class TestFrontEndChannel : public QObject
{
    Q_OBJECT
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_target;

    QStringList calls() const { return m_target->property("calls").toStringList(); }

private slots:
    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(FrontEndQml, QUrl());
        m_target.reset(component.create());
        QVERIFY2(m_target, qPrintable(component.errorString()));
    }

    void directCallOnTheMainThread()
    {
        const QVariant n = FrontEnd::call(m_target.get(), "record", {1, QStringLiteral("x")});
        QCOMPARE(n.toInt(), 1);
        QCOMPARE(calls(), QStringList{QStringLiteral("1:x")});
        FrontEnd::setProperty(m_target.get(), "currentPage", QStringLiteral("Login"));
        QCOMPARE(FrontEnd::getProperty(m_target.get(), "currentPage").toString(),
                 QStringLiteral("Login"));
    }

    void signalsCanBeInvoked()
    {
        QSignalSpy spy(m_target.get(), SIGNAL(emitEvent(QVariant)));
        // A QML signal is invoked by name through the same call path as a function.
        FrontEnd::call(m_target.get(), Fn::emitEvent, {QStringLiteral("reloadOrders")});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("reloadOrders"));
    }

    void unknownNameOrArityRunsNothing_data()
    {
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<int>("argc");
        // The first row names something the object lacks. The other two call record, which takes
        // two arguments, with one and with three.
        QTest::newRow("missing function") << QByteArray(Fn::actionFromServer) << 1;
        QTest::newRow("too few arguments") << QByteArray("record") << 1;
        QTest::newRow("too many arguments") << QByteArray("record") << 3;
    }
    void unknownNameOrArityRunsNothing()
    {
        QFETCH(QByteArray, function);
        QFETCH(int, argc);
        QVariantList args;
        for (int i = 0; i < argc; ++i)
            args << i;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no function")));
        const QVariant result = FrontEnd::call(m_target.get(), function.constData(), args);
        QVERIFY(!result.isValid());
        QVERIFY(calls().isEmpty());
    }

    // A worker's blocking getProperty sees what the property holds on the main
    // thread when the call is served.
    void workerGetPropertyReturnsTheMainThreadsValue()
    {
        // The value is written on the main thread before the worker starts, so the worker must
        // read exactly this value.
        FrontEnd::setProperty(m_target.get(), "currentPage", QStringLiteral("Dashboard"));
        QObject *target = m_target.get();
        auto future = QtConcurrent::run(
            [target] { return FrontEnd::getProperty(target, "currentPage").toString(); });
        // QTRY_VERIFY runs the event loop between checks, and that is what lets the main thread
        // serve the worker's blocking request.
        QTRY_VERIFY(future.isFinished());
        QCOMPARE(future.result(), QStringLiteral("Dashboard"));
    }

    // Two workers are served one after the other, in the order their calls arrive.
    void workersAreServedInOrder()
    {
        QObject *target = m_target.get();
        // started holds the number of the last worker to begin. Each wait, plus the 20 ms sleep,
        // gives the first call time to be queued before the second thread starts.
        std::atomic<int> started{0};
        auto worker = [&](const QString &name, int n) {
            // name and n are captured by value so each thread keeps its own copy after the worker
            // lambda returns.
            return QThread::create([&started, target, name, n] {
                started.store(n);
                FrontEnd::call(target, "record", {name, n});
            });
        };
        std::unique_ptr<QThread> first(worker(QStringLiteral("first"), 1));
        std::unique_ptr<QThread> second(worker(QStringLiteral("second"), 2));
        // The main thread serves nothing until QTRY below, so both calls queue up.
        first->start();
        while (started.load() < 1)
            QThread::yieldCurrentThread();
        QThread::msleep(20);
        second->start();
        while (started.load() < 2)
            QThread::yieldCurrentThread();
        QThread::msleep(20);
        QTRY_COMPARE(calls().size(), 2);
        QCOMPARE(calls(), (QStringList{QStringLiteral("first:1"), QStringLiteral("second:2")}));
        // The threads are joined before their unique_ptr owners destroy them, because destroying a
        // QThread that is still running aborts the program.
        QVERIFY(first->wait(5000));
        QVERIFY(second->wait(5000));
    }
};

QTEST_MAIN(TestFrontEndChannel)
#include "tst_frontendchannel.moc"
