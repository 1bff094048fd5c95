/*
 * Loads the real main document offscreen and fails on any warning raised while it loads, while
 * each listed page and tab page is shown, and while each control file is created on its own. A
 * message handler collects every non-debug, non-info message into g_warnings, and each test clears
 * that list, drives the window through its QML functions via call(), then requires the list to be
 * empty. The slots run in declaration order, so initTestCase builds the one engine and window that
 * every later test reuses and that cleanupTestCase tears down.
 */
#include "core/qmlurlinterceptor.h"
#include "recordingcm.h"

#include <QDirIterator>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

// Loads the main document, shows every page and tab page once and creates
// every control, offscreen: any warning (an unknown type, a failed binding, a
// missing picture) fails the test.
namespace {
// Filled by collectWarnings and cleared at the start of each test, so a failure shows only the
// messages raised by that test.
QStringList g_warnings;
// The handler that was active before initTestCase installed collectWarnings; it is put back in
// cleanupTestCase.
QtMessageHandler g_previous = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Warnings, criticals and fatals are recorded; debug and info output passes through without
    // failing a test.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
    // Chaining to the earlier handler keeps every message visible in the test log as well as
    // recorded.
    g_previous(type, context, message);
}
} // namespace

class TestQmlLoad : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine *m_engine = nullptr;
    // Exposed to QML as the context property cm; its settings are set in initTestCase before the
    // main document loads.
    RecordingCm m_cm;
    // The first root object of the engine, verified to be a QQuickWindow; every page, tab and
    // control test runs against it.
    QQuickWindow *m_window = nullptr;

    // Calls a QML function on the window by name and returns what it returned, or an invalid
    // QVariant when the call returns nothing.
    QVariant call(const char *function, const QVariantList &args = {})
    {
        QVariant result;
        // Eight slots, so a call passes at most eight arguments; unused slots stay
        // default-constructed and invokeMethod treats them as absent.
        QGenericArgument a[8];
        for (int i = 0; i < args.size(); ++i)
            a[i] = Q_ARG(QVariant, args[i]);
        // QML functions take and return var, so every argument and the return value travel as
        // QVariant.
        QMetaObject::invokeMethod(m_window, function, Q_RETURN_ARG(QVariant, result), a[0], a[1],
                                  a[2], a[3], a[4], a[5], a[6], a[7]);
        return result;
    }
    // Recursive lookup by object name; initTestCase fails early if the window has no such child.
    QObject *store() const { return m_window->findChild<QObject *>(QStringLiteral("mainData")); }

private slots:
    void initTestCase()
    {
        // Installed before the engine exists, so messages from engine creation and loading are
        // recorded too.
        g_previous = qInstallMessageHandler(collectWarnings);
        m_cm.setSettings({{QStringLiteral("map_routing"), QStringLiteral("off")},
                          {QStringLiteral("map_tile_host"), QStringLiteral("none")}});
        m_engine = new QQmlApplicationEngine(this);
        prepareFrontEndEngine(*m_engine);
        // Set on the root context before load, so bindings evaluated while the main document is
        // created already find cm.
        m_engine->rootContext()->setContextProperty(QStringLiteral("cm"), &m_cm);
        m_engine->load(QUrl(QStringLiteral("qrc:/main")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        QVERIFY(store());
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Checked only after the window is exposed, so warnings from the first frame count as well
        // as those from loading.
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

    // Maps, web views, cameras and media players are made by the page that
    // needs them, never at start-up.
    void nothingHeavyAtStart()
    {
        // Matched as substrings of class names, so QML-generated class names that carry a suffix
        // are caught as well.
        const QStringList heavy{QStringLiteral("GeoMap"),      QStringLiteral("WebView"),
                                QStringLiteral("WebEngine"),   QStringLiteral("Camera"),
                                QStringLiteral("MediaPlayer"), QStringLiteral("Audio"),
                                QStringLiteral("VideoOutput")};
        const auto objects = m_window->findChildren<QObject *>();
        for (QObject *object : objects) {
            const QString type = QString::fromLatin1(object->metaObject()->className());
            for (const QString &name : heavy)
                QVERIFY2(!type.contains(name), qPrintable(type));
        }
        // Guards against an empty search, which would pass the loop above without checking
        // anything.
        QVERIFY(objects.size() > 100);
    }

    void everyPageLoads_data()
    {
        QTest::addColumn<QString>("page");
        // Every name in the window's page table, as the window holds it.
        const QStringList pages = m_window->property("pagesList").toStringList();
        // Fails on an empty or missing page table instead of leaving the test with no rows.
        QVERIFY2(pages.contains(QStringLiteral("Login")), "the window has a page table");
        for (const QString &page : pages)
            QTest::newRow(qPrintable(page)) << page;
    }
    void everyPageLoads()
    {
        QFETCH(QString, page);
        g_warnings.clear();
        // The window's page switch takes three arguments; only the first, the page name, varies
        // between rows.
        call("changePage", {page, false, QStringLiteral("undefined")});
        QCOMPARE(m_window->property("currentPage").toString(), page);
        auto *item = qvariant_cast<QObject *>(m_window->property("currentPageItem"));
        QVERIFY2(item, "the page document loads");
        // Each page document reports its own name, so a page table entry that loads the wrong
        // document is caught here.
        QCOMPARE(item->property("pageName").toString(), page);
        QTest::qWait(150); // let the slide and the pictures finish
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

    // Each row pairs a tab key passed to displayTab with the pageName the tab's loaded item must
    // report.
    void everyTabPageLoads_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("pageName");
        QTest::newRow("add-order") << "add-order"
                                   << "OrderEdit";
        QTest::newRow("planning") << "planning"
                                  << "orderList";
        QTest::newRow("planningextern") << "planningextern"
                                        << "orderListExtern";
        QTest::newRow("planningkarhoo") << "planningkarhoo"
                                        << "orderListKarhoo";
        QTest::newRow("planningima") << "planningima"
                                     << "orderListIma";
        QTest::newRow("planningfranceTaxi") << "planningfranceTaxi"
                                            << "orderListFranceTaxi";
        QTest::newRow("planningLetaxi") << "planningLetaxi"
                                        << "orderListLeTaxi";
        QTest::newRow("planningGalacsi") << "planningGalacsi"
                                         << "orderListGalacsi";
        QTest::newRow("phone") << "phone"
                               << "Calls";
        QTest::newRow("mapdriver") << "mapdriver"
                                   << "DriverMap";
        QTest::newRow("messages") << "messages"
                                  << "NotificationsDiscussions";
    }
    void everyTabPageLoads()
    {
        QFETCH(QString, tab);
        QFETCH(QString, pageName);
        g_warnings.clear();
        // Set again on every row so that each tab opens from the same signed-in state.
        store()->setProperty("driver_id", QStringLiteral("7"));
        store()->setProperty("group", QStringLiteral("3"));
        // Returning to Dashboard first makes each tab open from the same page, whatever the
        // previous row left on screen.
        call("changePage", {QStringLiteral("Dashboard"), false, QStringLiteral("undefined")});
        call("displayTab", {tab, QVariant()});
        QObject *tabs = qvariant_cast<QObject *>(call("getTabSelector"));
        // Polls, because the tab's item is not necessarily present right after displayTab returns.
        QTRY_VERIFY(qvariant_cast<QObject *>(tabs->property("currentTabItem")));
        auto *item = qvariant_cast<QObject *>(tabs->property("currentTabItem"));
        QCOMPARE(item->property("pageName").toString(), pageName);
        QTest::qWait(100);
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

    // Each control is created in the window's context, as a page would.
    void everyControlLoads_data()
    {
        QTest::addColumn<QString>("url");
        // The push-notification module exists only on phones.
        const QStringList phoneOnly{QStringLiteral("FirebaseListener.qml")};
        int count = 0;
        // QDirIterator does not descend into subdirectories here, so only files directly in each
        // module folder become rows.
        for (const char *module : {"Controls", "Overlays", "Shell", "Maps"}) {
            QDirIterator it(QStringLiteral(":/Elements/") + QLatin1String(module),
                            {QStringLiteral("*.qml")});
            while (it.hasNext()) {
                it.next();
                if (phoneOnly.contains(it.fileName()))
                    continue;
                // filePath starts with ":/", so ":/Elements/Controls/Button.qml" becomes the URL
                // "qrc:/Elements/Controls/Button.qml".
                QTest::newRow(qPrintable(it.fileName())) << QStringLiteral("qrc") + it.filePath();
                ++count;
            }
        }
        // Guards against a moved resource folder silently producing no rows.
        QVERIFY(count > 30);
    }
    void everyControlLoads()
    {
        QFETCH(QString, url);
        g_warnings.clear();
        QQmlComponent component(m_engine, QUrl(url));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // Created in the window's context so the control sees the same ids and properties it would
        // see inside a page.
        QObject *object = component.beginCreate(qmlContext(m_window));
        QVERIFY2(object, qPrintable(component.errorString()));
        // Parents are set between beginCreate and completeCreate so bindings on parent or window
        // already resolve when the component completes.
        if (auto *item = qobject_cast<QQuickItem *>(object))
            item->setParentItem(m_window->contentItem());
        object->setParent(m_window);
        component.completeCreate();
        QTest::qWait(50);
        // Deleted before the check, so warnings raised while the control is destroyed also fail
        // the row.
        delete object;
        // Machines without a camera service (GStreamer's camerabin) say so once.
        if (url.endsWith(QLatin1String("UserProfileCamera.qml")))
            g_warnings =
                g_warnings.filter(QRegularExpression(QStringLiteral("^(?!.*camera service)")));
        // The negative lookahead keeps every message that does not contain "camera service", and
        // the filter applies only to the camera control's row.
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

    void routeCardOpensOffline()
    {
        g_warnings.clear();
        // Eight arguments: two pairs of coordinates given as strings, then flags and identifiers
        // the popup expects.
        call("showMapPopup",
             {QStringLiteral("48.85"), QStringLiteral("2.35"), QStringLiteral("48.86"),
              QStringLiteral("2.36"), false, QStringLiteral("1"), false, QString()});
        QObject *card = m_window->findChild<QObject *>(QStringLiteral("mapPopup"));
        QVERIFY(card);
        // Polls until the route text reaches the no-route text; initTestCase turned map_routing
        // off.
        QTRY_COMPARE(card->property("routeText").toString(),
                     QStringLiteral("Itinéraire indisponible"));
        QTest::qWait(300);
        // The popup is hidden before the check, so warnings raised while closing it count as well.
        call("hideMapPopup");
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

    // Native code starts the position source once the driver is signed in.
    void positionSourceStartsQuietly()
    {
        g_warnings.clear();
        call("checkPositionStarted");
        // The interval is passed as a string, as the window receives it from native code.
        call("setTimeIntervalPosition", {QStringLiteral("5000")});
        QTest::qWait(100);
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        // Deleting the engine explicitly also removes it from this object's children, so it is not
        // deleted a second time.
        delete m_engine;
        m_engine = nullptr;
        // Restored last, so messages raised while the engine is destroyed still go through
        // collectWarnings.
        qInstallMessageHandler(g_previous);
    }
};

QTEST_MAIN(TestQmlLoad)
#include "tst_qmlload.moc"
