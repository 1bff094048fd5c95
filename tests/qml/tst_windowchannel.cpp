#include "bridge/contentmanager.h"
#include "bridge/notificationroutes.h"
#include "core/frontend.h"
#include "core/propertiesmanager.h"
#include "core/qmlurlinterceptor.h"
#include "recordingcm.h"
#include "recordingfrontend.h"

#include <QMetaMethod>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QScopedPointer>
#include <QtTest>

namespace {
QStringList g_channelWarnings;
QtMessageHandler g_previous = nullptr;

// FrontEnd::call warns when the window lacks the name or the argument count.
void collectChannelWarnings(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("front-end call")))
        g_channelWarnings.append(message);
    g_previous(type, context, message);
}

bool declares(const QObject *object, const QByteArray &name, int argc)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() == name && m.parameterCount() == argc)
            return true;
    }
    return false;
}
} // namespace

// Native code reaches the main window only by function name and argument
// count. The real main window is held to what native code calls, and so is
// the recording stand-in that the native tests use in its place.
class TestWindowChannel : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine *m_engine = nullptr;
    RecordingCm m_qmlCm;
    QObject *m_window = nullptr;
    QObject *m_store = nullptr;
    QScopedPointer<RecordingFrontEnd> m_recorder;

private slots:
    void initTestCase()
    {
        m_qmlCm.setSettings({{QStringLiteral("map_routing"), QStringLiteral("off")},
                             {QStringLiteral("map_tile_host"), QStringLiteral("none")}});
        m_engine = new QQmlApplicationEngine(this);
        prepareFrontEndEngine(*m_engine);
        m_engine->rootContext()->setContextProperty(QStringLiteral("cm"), &m_qmlCm);
        m_engine->load(QUrl(QStringLiteral("qrc:/main")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = m_engine->rootObjects().constFirst();
        m_store = m_window->findChild<QObject *>(QStringLiteral("mainData"));
        QVERIFY(m_store);
        m_recorder.reset(new RecordingFrontEnd);
    }

    void windowFunctions_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("argc");
        for (const FrontEnd::Signature &f : FrontEnd::WindowFunctions)
            QTest::newRow(f.name) << QByteArray(f.name) << f.arity;
    }
    void windowFunctions()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, argc);
        QVERIFY2(declares(m_window, name, argc),
                 qPrintable(QStringLiteral("main window lacks %1 with %2 parameter(s)")
                                .arg(QString::fromLatin1(name))
                                .arg(argc)));
        QVERIFY2(declares(m_recorder->mainWindow(), name, argc), "the recording window differs");
    }

    // The recorder offers nothing the real window lacks: a native call that
    // only the recorder accepts would pass the native tests and run nothing.
    void recorderDeclaresOnlyWhatTheWindowHas()
    {
        const QMetaObject *meta = m_recorder->mainWindow()->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() != QMetaMethod::Method || m.name() == "seed")
                continue;
            QVERIFY2(declares(m_window, m.name(), m.parameterCount()), m.methodSignature());
        }
    }

    // Every notification kind, routed by the real `cm` to the real window,
    // reaches a function: none is dropped for its name or argument count.
    void everyNotificationKindReachesTheWindow_data()
    {
        QTest::addColumn<QString>("url");
        for (const NotificationRoutes::Route &r : NotificationRoutes::Pages)
            QTest::newRow(r.type) << QStringLiteral("korrivanto://open?type=%1").arg(r.type);
        for (const NotificationRoutes::Route &r : NotificationRoutes::Objects)
            QTest::newRow(qPrintable(QStringLiteral("%1 with id").arg(r.type)))
                << QStringLiteral("korrivanto://open?type=%1&id=5").arg(r.type);
        QTest::newRow("voice order") << QStringLiteral(
            "korrivanto://open?type=voice_order&id=5&data=eyJ0ZWxfY2xpZW50IjoiMDYifQ==");
    }
    void everyNotificationKindReachesTheWindow()
    {
        QFETCH(QString, url);
        PropertiesManager properties(m_window, m_store);
        ContentManager cm;
        cm.setPropertiesManager(&properties);
        g_channelWarnings.clear();
        g_previous = qInstallMessageHandler(collectChannelWarnings);
        cm.receiveNotification(url);
        qInstallMessageHandler(g_previous);
        QVERIFY2(g_channelWarnings.isEmpty(), qPrintable(g_channelWarnings.join('\n')));
    }

    // A tapped "transferred" notification opens the finished orders.
    void transferredOpensTheOrderHistory()
    {
        m_store->setProperty("driver_id", QStringLiteral("7"));
        m_store->setProperty("group", QStringLiteral("3"));
        QVERIFY(QMetaObject::invokeMethod(m_store, "setConnected", Q_ARG(QVariant, true)));
        FrontEnd::call(m_window, Fn::changePage,
                       {QStringLiteral("Dashboard"), false, QStringLiteral("undefined")});
        m_qmlCm.reset();
        PropertiesManager properties(m_window, m_store);
        ContentManager cm;
        cm.setPropertiesManager(&properties);
        cm.receiveNotification(QStringLiteral("korrivanto://open?type=transferred"));
        QCOMPARE(m_window->property("currentPage").toString(), QStringLiteral("OrderHistory"));
        QCOMPARE(m_qmlCm.requestsFor(QStringLiteral("commandes_terminees")).size(), 1);
    }
};

QTEST_MAIN(TestWindowChannel)
#include "tst_windowchannel.moc"
