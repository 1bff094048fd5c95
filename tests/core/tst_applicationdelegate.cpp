/*
 * Drives applicationdelegate::onApplicationStateChanged against a QML object that stores forground
 * and records, in order, the names of the reload functions called on it. The delegate reads time
 * from a lambda returning m_now, so the tests advance time by hand in seconds. Before each test,
 * init builds a fresh object, resets the clock to 1,000,000 and re-initialises the delegate.
 */
#include "core/applicationdelegate.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

// setProperty lets the delegate write forground. concat assigns a new array, so calls is actually
// replaced rather than mutated in place.
static const char MainDataQml[] = R"(
import QtQuick 2.15
QtObject {
    id: root
    property bool forground: false
    property var calls: []
    function setProperty(prop, val) { root[prop] = val }
    function forceStopTalk() { calls = calls.concat(["forceStopTalk"]) }
    function reloadCurrentPage() { calls = calls.concat(["reloadCurrentPage"]) }
}
)";

class TestApplicationDelegate : public QObject
{
    Q_OBJECT
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_mainData;
    applicationdelegate m_delegate;
    qint64 m_now = 1'000'000;

    QStringList calls() const { return m_mainData->property("calls").toStringList(); }
    bool forground() const { return m_mainData->property("forground").toBool(); }

private slots:
    void init()
    {
        QQmlComponent component(&m_engine);
        component.setData(MainDataQml, QUrl());
        m_mainData.reset(component.create());
        QVERIFY(m_mainData);
        m_now = 1'000'000;
        // The lambda reads m_now at every call, so changes a test makes later are seen by the
        // delegate.
        m_delegate.init(nullptr, m_mainData.get(), nullptr, [this] { return m_now; });
    }

    void activationReloadsOnlyAfterMoreThanTwoMinutes_data()
    {
        QTest::addColumn<int>("absence");
        QTest::addColumn<QStringList>("expected");
        // A reload is expected as forceStopTalk followed by reloadCurrentPage. At exactly 120 s
        // absent nothing is called; from 121 s on, both are called.
        const QStringList reload{QStringLiteral("forceStopTalk"),
                                 QStringLiteral("reloadCurrentPage")};
        QTest::newRow("0 s") << 0 << QStringList();
        QTest::newRow("120 s") << 120 << QStringList();
        QTest::newRow("121 s") << 121 << reload;
        QTest::newRow("one hour") << 3600 << reload;
    }
    void activationReloadsOnlyAfterMoreThanTwoMinutes()
    {
        QFETCH(int, absence);
        QFETCH(QStringList, expected);
        m_delegate.onApplicationStateChanged(Qt::ApplicationSuspended);
        QVERIFY(!forground());
        m_now += absence;
        m_delegate.onApplicationStateChanged(Qt::ApplicationActive);
        QVERIFY(forground());
        QCOMPARE(calls(), expected);
    }

    // The desktop never suspends: every late activation reloads.
    void twoActivationsWithoutSuspensionBothReload()
    {
        // Both activations reload, giving 4 calls. lastSeen stays at 1,000,000, so the second
        // activation is also measured from there: 510 s, well beyond the threshold.
        m_now += 500;
        m_delegate.onApplicationStateChanged(Qt::ApplicationActive);
        m_now += 10;
        m_delegate.onApplicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(calls().size(), 4);
        QCOMPARE(m_delegate.lastSeen(), 1'000'000);
    }

    void otherStatesOnlyLog()
    {
        m_now += 500;
        for (auto state : {Qt::ApplicationInactive, Qt::ApplicationHidden}) {
            // ignoreMessage also makes the test fail if the state debug message is not logged, so
            // each of these states must log. They must not change forground, the recorded calls or
            // lastSeen.
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("S T A T E")));
            m_delegate.onApplicationStateChanged(state);
        }
        QVERIFY(!forground());
        QVERIFY(calls().isEmpty());
        QCOMPARE(m_delegate.lastSeen(), 1'000'000);
    }
};

QTEST_GUILESS_MAIN(TestApplicationDelegate)
#include "tst_applicationdelegate.moc"
