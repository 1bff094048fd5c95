/*
 * Drives the desktop front end's main window with keys, focus changes and store properties, and
 * checks what reaches the recording `cm`, the recording notifier and the recording sound. Each
 * test calls openWindow, which loads the QML into a fresh engine with `cm` as a context property,
 * finds the mainData store and attaches DesktopIntegration with factories that return recorders
 * writing into the fixture's lists. init resets the offer-sound setting and those lists before
 * every test, and cleanup destroys the extra window and the engine. The helpers sign a driver in,
 * enable the radio tile and build an order offer.
 */
#include "core/qmlurlinterceptor.h"
#include "core/settingsstore.h"
#include "desktop/attentionsound.h"
#include "desktop/desktopintegration.h"
#include "desktop/desktopnotifier.h"
#include "desktop/desktopsettings.h"
#include "recordingcm.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>

// The desktop window against the compiled front end, a recording `cm` and
// recording stand-ins for the notification service and the sound.
namespace {

// The arguments of one notifier show call, stored in the order they were passed.
struct Notice
{
    QString title, body, destination;
};

// show writes into a list that the fixture owns, so the records outlive the notifier. click emits
// activated just as a desktop click would, which lets tests follow the click path without a bus.
class RecordingNotifier : public DesktopNotifier
{
public:
    explicit RecordingNotifier(QList<Notice> *notices) : m_notices(notices) {}
    void show(const QString &title, const QString &body, const QString &destination) override
    {
        m_notices->append({title, body, destination});
    }
    void click(const QString &destination) { emit activated(destination); }

private:
    // This pointer is not owned; it points at the fixture's m_notices.
    QList<Notice> *m_notices;
};

// Records only the volume of each play, in the order the plays happen.
class RecordingSound : public AttentionSound
{
public:
    explicit RecordingSound(QList<qreal> *plays) : m_plays(plays) {}
    void play(qreal volume) override { m_plays->append(volume); }

private:
    QList<qreal> *m_plays;
};

// Collects the first argument of each recorded "talk" call, in order, so a press followed by a
// release reads as [true, false]. A call recorded with no arguments contributes an invalid
// QVariant through value(0).
QVariantList talkCalls(RecordingCm &cm)
{
    QVariantList args;
    for (const QVariant &call : cm.callsNamed(QStringLiteral("talk")))
        args.append(call.toList().value(0));
    return args;
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

    RecordingCm m_cm;
    // Keeping the engine in a unique_ptr lets cleanup destroy the window and everything attached
    // to it before the next test creates new ones.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    QObject *m_store = nullptr;
    // The factory hands the notifier away in a unique_ptr. The QPointer turns null if that object
    // is destroyed, which the click test checks before it uses the pointer.
    QPointer<RecordingNotifier> m_notifier;
    QList<Notice> m_notices;
    QList<qreal> m_plays;
    // This is the window that takes the focus away. It is kept as a member so it stays shown until
    // cleanup.
    std::unique_ptr<QWindow> m_other;

    // Entries in `settings` override the defaults of map routing off and tile host none, so
    // geometry tests can add the window_* keys. The settings and `cm` must be in place before
    // load, so the QML sees them while it is created, and attach needs the store that is found
    // after load.
    void openWindow(const QVariantMap &settings = {})
    {
        m_cm.reset();
        QVariantMap all{{QStringLiteral("map_routing"), QStringLiteral("off")},
                        {QStringLiteral("map_tile_host"), QStringLiteral("none")}};
        for (auto it = settings.begin(); it != settings.end(); ++it)
            all.insert(it.key(), it.value());
        m_cm.setSettings(all);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        prepareFrontEndEngine(*m_engine);
        m_engine->rootContext()->setContextProperty(QStringLiteral("cm"), &m_cm);
        m_engine->load(QUrl(QStringLiteral("qrc:/main")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        m_store = m_window->findChild<QObject *>(QStringLiteral("mainData"));
        QVERIFY(m_store);
        DesktopIntegration::Options options;
        // The factory records a raw pointer before handing ownership away, so tests can later call
        // click on the same notifier.
        options.makeNotifier = [this] {
            auto notifier = std::make_unique<RecordingNotifier>(&m_notices);
            m_notifier = notifier.get();
            return notifier;
        };
        options.makeSound = [this] { return std::make_unique<RecordingSound>(&m_plays); };
        DesktopIntegration::attach(m_window, m_store, &m_cm, options);
        // Tests start from a shown and active window. The attention tests count on getting no
        // alerts while the window is active, and deactivate waits for the window to lose the
        // focus.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        activate(m_window);
    }

    static void activate(QWindow *window)
    {
        // Activation is asynchronous, so the wait polls until the window system reports the window
        // as active.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // Another window takes the focus, as when the driver works elsewhere.
    void deactivate()
    {
        // Each call replaces the previous focus-stealing window with a new one.
        m_other = std::make_unique<QWindow>();
        m_other->resize(50, 50);
        m_other->show();
        activate(m_other.get());
        // QTRY_VERIFY is used because the main window is reported inactive only after the other
        // window has become active.
        QTRY_VERIFY(!m_window->isActive());
    }

    // The call goes to the store when the store declares the method taking either one QVariant or
    // nothing; otherwise it goes to the window, so a store method with two parameters is still
    // sent to the window. An invalid `a` or `b` chooses the number of arguments, so an invalid
    // value cannot itself be passed as an argument.
    QVariant call(const char *function, const QVariant &a = {}, const QVariant &b = {})
    {
        QVariant result;
        QObject *target =
            m_store->metaObject()->indexOfMethod(QByteArray(function) + "(QVariant)") >= 0 ||
                    m_store->metaObject()->indexOfMethod(QByteArray(function) + "()") >= 0
                ? m_store
                : static_cast<QObject *>(m_window);
        if (!a.isValid())
            QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result));
        else if (!b.isValid())
            QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a));
        else
            QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a), Q_ARG(QVariant, b));
        // The result stays invalid when the method is not found or returns nothing.
        return result;
    }

    void connectDriver()
    {
        m_store->setProperty("driver_id", QStringLiteral("7"));
        m_store->setProperty("group", QStringLiteral("3"));
        call("setConnected", true);
    }

    // Signed in with the radio tile on the dashboard: the space bar may key the radio.
    void enableRadio()
    {
        connectDriver();
        // This needs connectDriver first, because currentDriver is read as an object and used
        // without a null check.
        m_store->property("currentDriver").value<QObject *>()->setProperty("interface_radio", true);
        m_store->setProperty("showRadio", true);
        m_store->setProperty("radio_on", true);
    }

    void changePage(const QString &page)
    {
        QMetaObject::invokeMethod(m_window, "changePageTo", Q_ARG(QVariant, page));
    }

    // Builds the JSON that fillOrderNotification takes: one order with the given origin, whose
    // acceptable_until lies 90 seconds ahead in dd-MM-yyyy HH:mm:ss format, so the offer is still
    // open when it is handled.
    static QString offer(const QString &origin)
    {
        const QString until = QDateTime::currentDateTime().addSecs(90).toString(
            QStringLiteral("dd-MM-yyyy HH:mm:ss"));
        return QStringLiteral("{\"data\":[{\"idc\":\"41\",\"origin\":\"%1\",\"dest\":\"Gare "
                              "Part-Dieu, Lyon\",\"date\":\"13/12/2026\",\"hour\":\"14:30\","
                              "\"acceptable_until\":\"%2\"}]}")
            .arg(origin, until);
    }

private slots:
    void initTestCase()
    {
        // Test mode makes QStandardPaths return test locations, and the organization and
        // application names decide the folders under them.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setApplicationName(QStringLiteral("Korrivanto"));
    }

    void init()
    {
        // theSoundCanBeSwitchedOff writes "off"; resetting the value here keeps later tests from
        // inheriting it.
        SettingsStore::setValue(QString::fromLatin1(DesktopSettings::OfferSound), "on");
        m_notices.clear();
        m_plays.clear();
    }

    void cleanup()
    {
        // The other window goes first, then the engine, which destroys the main window; the raw
        // pointers are cleared because they pointed into the engine's objects.
        m_other.reset();
        m_engine.reset();
        m_window = nullptr;
        m_store = nullptr;
    }

    // ---- Radio at the keyboard --------------------------------------------

    void spaceHeldTalksAndReleaseStops()
    {
        openWindow();
        enableRadio();
        QTest::keyPress(m_window, Qt::Key_Space);
        // The key repeats while held: no second talk.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
        // The last constructor argument marks the event as an autorepeat. Both the repeated press
        // and the repeated release must be ignored, so only the real press and release count.
        QCoreApplication::sendEvent(m_window, &repeat);
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                                QStringLiteral(" "), true);
        QCoreApplication::sendEvent(m_window, &repeatRelease);
        QCOMPARE(talkCalls(m_cm), QVariantList{true});
        QTest::keyRelease(m_window, Qt::Key_Space);
        QCOMPARE(talkCalls(m_cm), (QVariantList{true, false}));
        // Shift+Space is no talk key.
        QTest::keyClick(m_window, Qt::Key_Space, Qt::ShiftModifier);
        // The count stays at the two calls from the plain press and release.
        QCOMPARE(talkCalls(m_cm).size(), 2);
    }

    void spaceTypesWhileATextFieldHasTheFocus()
    {
        openWindow();
        enableRadio();
        // The field is built in the test's own engine and parented into the window's content item
        // so it can take the keyboard focus.
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick 2.15\nTextInput { width: 200; height: 30 }", QUrl());
        auto *field = qobject_cast<QQuickItem *>(component.create());
        QVERIFY(field);
        field->setParentItem(m_window->contentItem());
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(m_window, Qt::Key_A);
        QTest::keyClick(m_window, Qt::Key_Space);
        // Both keys were typed into the field and none of them reached the radio.
        QCOMPARE(field->property("text").toString(), QStringLiteral("a "));
        QVERIFY(talkCalls(m_cm).isEmpty());
        // Away from the field the key talks again.
        field->setFocus(false);
        QTRY_VERIFY(!field->hasActiveFocus());
        QTest::keyPress(m_window, Qt::Key_Space);
        QTest::keyRelease(m_window, Qt::Key_Space);
        QCOMPARE(talkCalls(m_cm), (QVariantList{true, false}));
        // The object returned by QQmlComponent::create belongs to the caller, so the test deletes
        // it.
        delete field;
    }

    void spaceKeysTheRadioOnlyWhereTheTileOffersIt()
    {
        openWindow();
        const auto press = [this] {
            QTest::keyPress(m_window, Qt::Key_Space);
            QTest::keyRelease(m_window, Qt::Key_Space);
        };
        // Neither the signed-out press nor the press with the radio off records a talk, so only
        // the final press and release appear.
        press(); // signed out
        enableRadio();
        m_store->setProperty("radio_on", false); // the driver switched the radio off
        press();
        QVERIFY(talkCalls(m_cm).isEmpty());
        m_store->setProperty("radio_on", true);
        press();
        QCOMPARE(talkCalls(m_cm), (QVariantList{true, false}));
    }

    void leavingTheWindowWhileSpaceIsHeldStopsTalking()
    {
        openWindow();
        enableRadio();
        QTest::keyPress(m_window, Qt::Key_Space);
        // The key release never comes once another window has the focus, so losing the focus alone
        // must send talk false.
        deactivate();
        QCOMPARE(talkCalls(m_cm), (QVariantList{true, false}));
    }

    // ---- Other keys ----------------------------------------------------------

    void escapeIsTheBackKey_data()
    {
        // Each row gives: whether a driver is signed in, the start page, an optional tab, and the
        // page expected after Escape.
        QTest::addColumn<bool>("driver");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("after");
        QTest::newRow("dashboard tab stays") << true << "Dashboard"
                                             << ""
                                             << "Dashboard";
        QTest::newRow("login stays") << false << "Login"
                                     << ""
                                     << "Login";
        QTest::newRow("booking map stays") << false << "Client/Map"
                                           << ""
                                           << "Client/Map";
        QTest::newRow("driver page to the dashboard") << true << "MyProfile"
                                                      << ""
                                                      << "Dashboard";
        QTest::newRow("driver tab to the dashboard") << true << "Dashboard"
                                                     << "planning"
                                                     << "Dashboard";
        QTest::newRow("customer page to the map") << false << "Client/Profile"
                                                  << ""
                                                  << "Client/Map";
        QTest::newRow("splash screen stays") << false << "SplashScreen"
                                             << ""
                                             << "SplashScreen";
    }
    void escapeIsTheBackKey()
    {
        QFETCH(bool, driver);
        QFETCH(QString, page);
        QFETCH(QString, tab);
        QFETCH(QString, after);
        openWindow();
        if (driver)
            connectDriver();
        changePage(page);
        if (!tab.isEmpty())
            QMetaObject::invokeMethod(m_window, "displayTab", Q_ARG(QVariant, tab),
                                      Q_ARG(QVariant, QVariant()));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_COMPARE(m_window->property("currentPage").toString(), after);
        QVERIFY(m_window->isVisible());
        // In every row Escape leaves the window visible and never calls exitApp.
        QCOMPARE(m_cm.callsNamed(QStringLiteral("exitApp")).size(), 0);
        // When a driver returns to the dashboard, its tab selector must show the dashboard tab
        // too, which covers the row that started on the planning tab.
        if (driver && after == QLatin1String("Dashboard")) {
            QObject *tabs = m_window->findChild<QObject *>(QStringLiteral("tabSelector"));
            QVariant current;
            QMetaObject::invokeMethod(tabs, "getCurrentTab", Q_RETURN_ARG(QVariant, current));
            QCOMPARE(current.toString(), QStringLiteral("dashboard"));
        }
    }

    void ctrlRReloadsThePageOfAConnectedDriver()
    {
        openWindow();
        // While signed out, Ctrl+R requests no driver data.
        QTest::keyClick(m_window, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(m_cm.requestsFor(QStringLiteral("drivers")).isEmpty());
        connectDriver();
        changePage(QStringLiteral("Dashboard"));
        m_cm.setProperty("talking", true);
        // reset sits between the page change and Ctrl+R, so the counts checked below come from
        // Ctrl+R alone; talking is set on both sides of reset so that Ctrl+R arrives while `cm` is
        // talking.
        m_cm.reset();
        m_cm.setProperty("talking", true);
        QTest::keyClick(m_window, Qt::Key_R, Qt::ControlModifier);
        // As after a long absence: the talk stops, the page's data come again.
        QCOMPARE(talkCalls(m_cm), QVariantList{false});
        QCOMPARE(m_cm.requestsFor(QStringLiteral("drivers")).size(), 1);
    }

    // ---- Window ----------------------------------------------------------------

    void geometryIsRestored_data()
    {
        QTest::addColumn<QVariantMap>("saved");
        QTest::addColumn<bool>("placeKept");
        QTest::addColumn<bool>("sizeKept");
        // Builds the saved geometry as strings under the window_* keys, in the form the settings
        // hold.
        const auto saved = [](int x, int y, int w, int h) {
            return QVariantMap{{QStringLiteral("window_x"), QString::number(x)},
                               {QStringLiteral("window_y"), QString::number(y)},
                               {QStringLiteral("window_width"), QString::number(w)},
                               {QStringLiteral("window_height"), QString::number(h)}};
        };
        QTest::newRow("as it was") << saved(40, 30, 420, 520) << true << true;
        // An x of 5000 is meant to lie off every screen, so the saved place must be dropped while
        // the saved size is kept.
        QTest::newRow("place off every screen") << saved(5000, 30, 420, 520) << false << true;
        // A 60 by 50 size is below the minimum, which is checked to be over 100 in each direction,
        // so the size must be replaced.
        QTest::newRow("size under the minimum") << saved(40, 30, 60, 50) << true << false;
        QTest::newRow("nothing saved") << QVariantMap() << false << false;
    }
    void geometryIsRestored()
    {
        QFETCH(QVariantMap, saved);
        QFETCH(bool, placeKept);
        QFETCH(bool, sizeKept);
        openWindow(saved);
        // QTRY_VERIFY is used because the minimum size is applied some time after the window is
        // created.
        QTRY_VERIFY(m_window->minimumWidth() > 100);
        QVERIFY(m_window->minimumHeight() > 100);
        const QRect screen = m_window->screen()->geometry();
        QTRY_VERIFY(m_window->width() >= m_window->minimumWidth());
        if (sizeKept)
            QCOMPARE(m_window->size(), QSize(saved.value(QStringLiteral("window_width")).toInt(),
                                             saved.value(QStringLiteral("window_height")).toInt()));
        else
            QCOMPARE(m_window->width(), qMax(screen.width() / 3, m_window->minimumWidth()));
        if (placeKept)
            QCOMPARE(m_window->position(), QPoint(saved.value(QStringLiteral("window_x")).toInt(),
                                                  saved.value(QStringLiteral("window_y")).toInt()));
        else
            QVERIFY(screen.contains(m_window->geometry().topLeft()));
    }

    void geometryIsSavedWhenItChanges()
    {
        openWindow();
        QTest::qWait(100);
        m_window->setGeometry(QRect(70, 60, 450, 540));
        // The geometry is stored as strings, and QTRY_COMPARE waits for the save to happen after
        // the change.
        QTRY_COMPARE(m_cm.settings().value(QStringLiteral("window_width")).toString(),
                     QStringLiteral("450"));
        QCOMPARE(m_cm.settings().value(QStringLiteral("window_height")).toString(),
                 QStringLiteral("540"));
        QCOMPARE(m_cm.settings().value(QStringLiteral("window_x")).toString(),
                 QStringLiteral("70"));
        QCOMPARE(m_cm.settings().value(QStringLiteral("window_y")).toString(),
                 QStringLiteral("60"));
    }

    void titleShowsTheSignedInDriver()
    {
        openWindow();
        QCOMPARE(m_window->title(), QStringLiteral("Korrivanto"));
        connectDriver();
        QObject *driver = m_store->property("currentDriver").value<QObject *>();
        driver->setProperty("driver_firstname", QStringLiteral("Camille"));
        driver->setProperty("driver_lastname", QStringLiteral("Durand"));
        // Once a driver is signed in, the title is the application name, an em dash and the
        // driver's first and last names; clearing driver_id brings back the bare name.
        QCOMPARE(m_window->title(), QStringLiteral("Korrivanto — Camille Durand"));
        m_store->setProperty("driver_id", QString());
        QCOMPARE(m_window->title(), QStringLiteral("Korrivanto"));
    }

    // ---- Attention ---------------------------------------------------------------

    void offerWhileInactiveAlertsOnce()
    {
        openWindow();
        connectDriver();
        // The store's volume is passed to the sound as the play volume, as the check on m_plays
        // shows.
        m_store->setProperty("volume", 0.4);
        deactivate();
        call("fillOrderNotification", offer(QStringLiteral("12 rue de la République, Lyon")));
        QTRY_COMPARE(m_notices.size(), 1);
        QCOMPARE(m_notices[0].title, QStringLiteral("Nouvelle course !"));
        QVERIFY2(
            m_notices[0].body.contains(QStringLiteral("Départ : 12 rue de la République, Lyon")),
            qPrintable(m_notices[0].body));
        QVERIFY(m_notices[0].body.contains(QStringLiteral("Gare Part-Dieu")));
        QCOMPARE(m_plays, QList<qreal>{0.4});
        // The card already shows an offer: the store ignores the next one.
        call("fillOrderNotification", offer(QStringLiteral("Ailleurs")));
        // The short wait gives any queued alert a chance to arrive before the counts are checked.
        QTest::qWait(50);
        QCOMPARE(m_notices.size(), 1);
        QCOMPARE(m_plays.size(), 1);
    }

    void nothingWhileTheWindowIsActive()
    {
        openWindow();
        connectDriver();
        QObject *watcher = m_window->findChild<QObject *>(QStringLiteral("attentionWatcher"));
        // The raised signal proves that the offer was detected. No notice and no sound then shows
        // that an active window holds back both.
        QSignalSpy raised(watcher, SIGNAL(raised(QString, QString, QString)));
        call("fillOrderNotification", offer(QStringLiteral("Place Bellecour")));
        QTRY_COMPARE(raised.size(), 1); // the event was seen…
        QTest::qWait(50);
        QVERIFY(m_notices.isEmpty()); // …and the pages alone show it
        QVERIFY(m_plays.isEmpty());
    }

    void theSoundCanBeSwitchedOff()
    {
        // The value is written before the window opens; init restores "on" for the next test.
        SettingsStore::setValue(QString::fromLatin1(DesktopSettings::OfferSound), "off");
        openWindow();
        connectDriver();
        deactivate();
        call("fillOrderNotification", offer(QStringLiteral("Place Bellecour")));
        QTRY_COMPARE(m_notices.size(), 1);
        QVERIFY(m_plays.isEmpty());
    }

    void messagesCallsAndReportsAlert()
    {
        openWindow();
        connectDriver();
        deactivate();
        m_store->setProperty("currentMessage", QStringLiteral("RDV à la gare"));
        // A count rising to 2 produces a chat notice whose body is the current message.
        m_store->setProperty("currentMessageCount", 2);
        QTRY_COMPARE(m_notices.size(), 1);
        QCOMPARE(m_notices[0].body, QStringLiteral("RDV à la gare"));
        QCOMPARE(m_notices[0].destination, QStringLiteral("korrivanto:notification?type=chat"));
        // Lowering the count, then setting the same value again, produces no notice, as the count
        // of 1 checked below confirms.
        m_store->setProperty("currentMessageCount", 1); // read: no news
        m_store->setProperty("currentMessageCount", 1);

        // The first list of calls to handle only seeds what is known.
        const auto calls = [](const QString &ids) {
            QStringList rows;
            for (const QString &id : ids.split(QLatin1Char(',')))
                rows << QStringLiteral("{\"id\":\"%1\",\"tel_client\":\"0600000%1\"}").arg(id);
            return QStringLiteral("{\"data\":[%1]}").arg(rows.join(QLatin1Char(',')));
        };
        // This first list records calls 11 and 12 as known and raises no notice.
        call("fillCallsToHandle", calls(QStringLiteral("11,12")));
        QTest::qWait(50);
        QCOMPARE(m_notices.size(), 1);
        QObject *list = m_store->property("callsToHandle").value<QObject *>();
        // The list is cleared so that the second fill adds 11, 12 and 13 afresh; only 13 is new,
        // so exactly one notice follows.
        QMetaObject::invokeMethod(list, "clear");
        call("fillCallsToHandle", calls(QStringLiteral("11,12,13")));
        QTRY_COMPARE(m_notices.size(), 2);
        QCOMPARE(m_notices[1].title, QStringLiteral("Appel à traiter"));
        QCOMPARE(m_notices[1].destination, QStringLiteral("korrivanto:notification?type=calls"));

        // A report value of 25 is carried into the notice destination as id=25.
        m_store->setProperty("has_report", 25);
        QTRY_COMPARE(m_notices.size(), 3);
        QCOMPARE(m_notices[2].destination,
                 QStringLiteral("korrivanto:notification?type=raccroche&id=25"));
        // Each of the three notices also played the sound once.
        QCOMPARE(m_plays.size(), 3);
    }

    void clickingTheNotificationRaisesTheWindowOnItsPage()
    {
        openWindow();
        connectDriver();
        deactivate();
        m_store->setProperty("currentMessageCount", 3);
        QTRY_COMPARE(m_notices.size(), 1);
        QVERIFY(m_notifier);
        // The click sends the notice's own destination; the window must then become active and
        // pass that destination to receiveNotification exactly once.
        m_notifier->click(m_notices[0].destination);
        QTRY_VERIFY(m_window->isActive());
        const QVariantList opened = m_cm.callsNamed(QStringLiteral("receiveNotification"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].toList().value(0).toString(),
                 QStringLiteral("korrivanto:notification?type=chat"));
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
