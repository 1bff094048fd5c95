/*
 * Works the demo driver's orders against a dispatch server that this test case starts itself. It
 * opens the server's SQLite file through a second connection named "dispatch", so every step can
 * be checked against the server's own rows. `signIn` builds a fresh session, logs in and closes
 * the new-order offer. `row`, `startButton` and `tap` find and press controls inside the planning
 * list once they can be pressed, and `advance` waits first for the server's row, then for the
 * page. The server and the connection last for the whole case, and their state carries from test
 * to test.
 */
#include "frontendsession.h"

#include "core/settingsstore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

// The demo driver works an order from the planning tab against the local
// dispatch server: takes it, starts it and moves it to "finished", while the
// server's order row follows each step.
class TestE2EOrders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Held by pointer so that `cleanupTestCase` can stop the server before `m_folder`, which holds
    // its database, is removed with the test object.
    std::unique_ptr<DispatchServerProcess> m_server;
    std::unique_ptr<FrontEndSession> m_session;

    // The server's own view of an order, read from its database.
    QString serverValue(const QString &sql, const QVariantList &params = {})
    {
        // This is the connection opened in `initTestCase`, on the same file the server writes.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("dispatch"));
        QSqlQuery query(db);
        query.prepare(sql);
        for (const QVariant &p : params)
            query.addBindValue(p);
        // A failed query and a missing row both give an empty string. Callers test that with
        // `isEmpty` or compare it against an expected status.
        if (!query.exec() || !query.next())
            return QString();
        return query.value(0).toString();
    }
    QString orderStatus(const QString &id)
    {
        return serverValue(QStringLiteral("SELECT status FROM orders WHERE id = ?"), {id});
    }

    FrontEndSession &signIn()
    {
        QFile::remove(SettingsStore::filePath());
        m_session = std::make_unique<FrontEndSession>();
        FrontEndSession &s = *m_session;
        // The lambda is run at once because the `QVERIFY` and `QTRY` macros return from the
        // function they are in. Inside a void lambda they can fail without `signIn` losing its
        // return value. `waitForLoginPage` records its own failures, so the failed flag is checked
        // before going on.
        [&] {
            s.waitForLoginPage();
            if (QTest::currentTestFailed())
                return;
            QVERIFY(s.click(QStringLiteral("myAccountButton")));
            QVERIFY(s.type(QStringLiteral("phoneInput"), QStringLiteral("0611223344")));
            QVERIFY(s.type(QStringLiteral("passwordInput"), QStringLiteral("demo-taxi")));
            QVERIFY(s.click(QStringLiteral("loginButton")));
            QTRY_COMPARE_WITH_TIMEOUT(s.currentPage(), QStringLiteral("Dashboard"), 15000);
            // The server offers a new order at once; the driver closes the offer.
            QQuickItem *offerClose = nullptr;
            // The offer may not come: this waits up to 3 s and lets the test go on without a
            // failure if the offer never shows.
            if (QTest::qWaitFor(
                    [&] {
                        return (offerClose = s.item(QStringLiteral("newOrderClose"))) &&
                               offerClose->isVisible();
                    },
                    3000))
                QVERIFY(s.click(QStringLiteral("newOrderClose")));
        }();
        return s;
    }

    // Returns the item loaded by the tab content loader. It is null when the loader is missing or
    // holds nothing, which `advance` reads as the list having closed.
    QQuickItem *page(FrontEndSession &s)
    {
        QQuickItem *loader = s.item(QStringLiteral("tabContentLoader"));
        return loader ? qvariant_cast<QQuickItem *>(loader->property("item")) : nullptr;
    }

    // The row of an order, scrolled into view.
    QQuickItem *row(FrontEndSession &s, const QString &orderId)
    {
        QQuickItem *list = s.item(QStringLiteral("orderListView"));
        if (!list)
            return nullptr;
        // The store finds the order's index in the list's own model, and a negative index means
        // the order is not in it.
        QObject *model = qvariant_cast<QObject *>(list->property("model"));
        QVariant index;
        QMetaObject::invokeMethod(s.store(), "getOrderIndex", Q_RETURN_ARG(QVariant, index),
                                  Q_ARG(QVariant, orderId),
                                  Q_ARG(QVariant, QVariant::fromValue(model)));
        if (index.toInt() < 0)
            return nullptr;
        // A list view creates delegates only for rows near its view, so the order is positioned
        // first. The 50 ms wait lets the row get built before it is searched for.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index.toInt()),
                                  Q_ARG(int, 1));
        QTest::qWait(50);
        // Each row's delegate is named `orderRow_` followed by the order id.
        return FrontEndSession::find(list, QStringLiteral("orderRow_") + orderId);
    }

    // Unlike `FrontEndSession::click`, this takes the item itself and does not scroll. It also
    // waits until the item's `canClick` is true, or absent, and until the loading toast is no
    // longer shown.
    bool tap(FrontEndSession &s, QQuickItem *target)
    {
        if (!target ||
            !QTest::qWaitFor(
                [&] {
                    const QVariant canClick = target->property("canClick");
                    return target->isVisible() && (!canClick.isValid() || canClick.toBool()) &&
                           !s.item(QStringLiteral("loadingToast"))->property("shown").toBool();
                },
                10000))
            return false;
        QTest::qWait(300);
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(s.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

    QQuickItem *startButton(FrontEndSession &s, const QString &orderId)
    {
        QQuickItem *r = nullptr;
        // The list fills only after the server answers, so the row is looked for again for up to
        // 10 s.
        if (!QTest::qWaitFor([&] { return (r = row(s, orderId)) != nullptr; }, 10000))
            return nullptr;
        return FrontEndSession::find(r, QStringLiteral("startButton"));
    }

    // Presses the order's start button and waits for the confirmed status.
    void advance(FrontEndSession &s, const QString &orderId, const QString &expected)
    {
        // Each press moves the order one status forward. The server row is checked before the
        // page, so a mismatch shows which side fell behind.
        QVERIFY(tap(s, startButton(s, orderId)));
        QTRY_COMPARE_WITH_TIMEOUT(orderStatus(orderId), expected, 10000);
        // After "finished" there is no current order to read, only the list going away.
        if (expected == QLatin1String("finished")) {
            // A finished order closes the list and shows the dashboard.
            QTRY_VERIFY_WITH_TIMEOUT(!page(s), 10000);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(page(s)
                                      ->property("currentOrder")
                                      .toMap()
                                      .value(QStringLiteral("order_status"))
                                      .toString(),
                                  expected, 10000);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setApplicationName(QStringLiteral("Korrivanto"));
        QVERIFY(m_folder.isValid());
        m_server = std::make_unique<DispatchServerProcess>();
        QVERIFY(m_server->start(m_folder.path()));
        // The address is set before any session is built, so every window of the case talks to
        // this server.
        qputenv("KORRIVANTO_API_URL", m_server->url().toUtf8());
        // A second connection to the server's SQLite file, used only to read rows and, in one
        // test, to change one.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dispatch"));
        db.setDatabaseName(m_folder.path() + QStringLiteral("/dispatch.sqlite"));
        QVERIFY(db.open());
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() && m_session)
            m_session->saveScreenshot(QString::fromLatin1(QTest::currentTestFunction()));
        m_session.reset();
    }

    void cleanupTestCase()
    {
        // The connection is closed and removed before the server stops. The handle returned by
        // `database()` is a temporary, so no copy of it is left when the connection is removed.
        QSqlDatabase::database(QStringLiteral("dispatch")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("dispatch"));
        m_server.reset();
    }

    void takeStartAndFinishAnOrder()
    {
        FrontEndSession &s = signIn();
        QVERIFY(s.click(QStringLiteral("tabPlanning")));
        QTRY_VERIFY_WITH_TIMEOUT(page(s), 10000);
        QCOMPARE(page(s)->property("pageName").toString(), QStringLiteral("orderList"));

        // The ride already under way is finished first: one started job at a time.
        const QString running = serverValue(QStringLiteral(
            "SELECT id FROM orders WHERE accepted = 1 AND status = 'running' ORDER BY id LIMIT 1"));
        QVERIFY(!running.isEmpty());
        // Starting from "running", the presses lead to "ready", "onboard" and then "finished".
        advance(s, running, QStringLiteral("ready"));
        advance(s, running, QStringLiteral("onboard"));
        advance(s, running, QStringLiteral("finished"));
        // Once the running order is finished, the store no longer reports a started job, so the
        // next order can be started.
        QVERIFY(!s.store()->property("has_started_job").toBool());

        // An order from another group waits in "À VENIR": take it.
        const QString id =
            serverValue(QStringLiteral("SELECT id FROM orders WHERE group_id = 1 AND source = "
                                       "'extern' AND accepted = 0 AND status = 'incoming' "
                                       "ORDER BY id LIMIT 1"));
        QVERIFY(!id.isEmpty());
        // Finishing the order closed the list, so the planning tab has to be opened again.
        QVERIFY(s.click(QStringLiteral("tabPlanning")));
        QTRY_VERIFY_WITH_TIMEOUT(page(s), 10000);
        QVERIFY(tap(s, FrontEndSession::find(page(s), QStringLiteral("tab_incomingOrders"))));
        QQuickItem *incoming = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((incoming = row(s, id)) != nullptr, 10000);
        QVERIFY(tap(s, FrontEndSession::find(incoming, QStringLiteral("takeButton"))));
        // The server marks the order taken by setting `accepted` to 1, read back here as text.
        QTRY_COMPARE_WITH_TIMEOUT(
            serverValue(QStringLiteral("SELECT accepted FROM orders WHERE id = ?"), {id}),
            QStringLiteral("1"), 10000);
        // The accepted order opens among the driver's own orders.
        QTRY_COMPARE_WITH_TIMEOUT(page(s)->property("selectedtab").toString(),
                                  QStringLiteral("myOrders"), 10000);

        // The taken order begins at "incoming", so its first press makes it "running", and that
        // sets the store's started-job flag.
        advance(s, id, QStringLiteral("running"));
        QVERIFY(s.store()->property("has_started_job").toBool());
        advance(s, id, QStringLiteral("ready"));
        advance(s, id, QStringLiteral("onboard"));
        advance(s, id, QStringLiteral("finished"));
        QTRY_COMPARE(s.window()->property("currentPage").toString(), QStringLiteral("Dashboard"));

        // The finished list now holds it.
        QMetaObject::invokeMethod(s.window(), "changePageToList");
        // The finished orders list fills only after the page asks the server for it, hence the
        // retry below.
        QTRY_COMPARE(s.currentPage(), QStringLiteral("OrderHistory"));
        QObject *finished = qvariant_cast<QObject *>(s.store()->property("finishOrdersList"));
        QVariant found;
        // The comma expression first looks up the order in the finished list, then tests the
        // index. Both are retried together until the order appears.
        QTRY_VERIFY_WITH_TIMEOUT(
            (QMetaObject::invokeMethod(s.store(), "getOrderIndex", Q_RETURN_ARG(QVariant, found),
                                       Q_ARG(QVariant, id),
                                       Q_ARG(QVariant, QVariant::fromValue(finished))),
             found.toInt() >= 0),
            10000);
    }

    void refusedStatusChangeLeavesTheOrder()
    {
        FrontEndSession &s = signIn();
        const QString id =
            serverValue(QStringLiteral("SELECT id FROM orders WHERE accepted = 1 AND status = "
                                       "'incoming' AND payment = '1' ORDER BY id LIMIT 1"));
        QVERIFY(!id.isEmpty());
        // The store's flag is cleared by hand before the list is built, so what it held after an
        // earlier test plays no part here.
        s.store()->setProperty("has_started_job", false);
        QVERIFY(s.click(QStringLiteral("tabPlanning")));
        QTRY_VERIFY_WITH_TIMEOUT(page(s), 10000);
        // The button is found while the order is still this driver's, before the server's row
        // changes below.
        QQuickItem *button = startButton(s, id);
        QVERIFY(button);
        // Meanwhile the dispatcher gives the order to another driver.
        QSqlQuery(QSqlDatabase::database(QStringLiteral("dispatch")))
            .exec(QStringLiteral("UPDATE orders SET accepted = 2 WHERE id = ") + id);
        QVERIFY(tap(s, button));

        QQuickItem *toast = s.item(QStringLiteral("bottomToast"));
        QTRY_COMPARE_WITH_TIMEOUT(toast->property("state").toString(), QStringLiteral("show"),
                                  10000);
        QCOMPARE(toast->property("title").toString(), QStringLiteral("Erreur"));
        QCOMPARE(s.item(QStringLiteral("toastMessage"))->property("text").toString(),
                 QStringLiteral("Cette course ne vous est pas attribuée."));
        // After the refusal the button is back to its starting label, and both the app's row and
        // the server's row stay "incoming".
        QTRY_COMPARE(button->property("text").toString(), QStringLiteral("Démarrer"));
        QObject *orders = qvariant_cast<QObject *>(s.store()->property("ordersList"));
        QVariant row;
        QMetaObject::invokeMethod(s.store(), "getOrder", Q_RETURN_ARG(QVariant, row),
                                  Q_ARG(QVariant, id),
                                  Q_ARG(QVariant, QVariant::fromValue(orders)));
        QCOMPARE(qvariant_cast<QObject *>(row)->property("order_status").toString(),
                 QStringLiteral("incoming"));
        QCOMPARE(orderStatus(id), QStringLiteral("incoming"));
    }
};

QTEST_MAIN(TestE2EOrders)
#include "tst_e2e_orders.moc"
