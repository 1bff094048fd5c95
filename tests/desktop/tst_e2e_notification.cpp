#include "../e2e/frontendsession.h"

#include "core/settingsstore.h"

#include <QAbstractItemModel>
#include <QQmlContext>

// The program in one process against the local dispatch server, on a private
// session bus (the test runs under dbus-run-session) where a minimal
// notification service listens: an order offered while the window is not
// active reaches the desktop with its departure, and clicking the
// notification brings the window back on the dashboard.
class TestE2eNotification : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalApi> m_api;
    QProcess m_listener;
    QByteArray m_heard;

    // The next line of the listener's that contains `text`.
    QString waitForLine(const QString &text, int timeoutMs = 15000)
    {
        QString found;
        (void)QTest::qWaitFor(
            [&] {
                m_heard += m_listener.readAllStandardOutput();
                for (const QByteArray &line : m_heard.split('\n')) {
                    if (QString::fromUtf8(line).contains(text)) {
                        found = QString::fromUtf8(line);
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QFAIL("run under dbus-run-session");
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setApplicationName(QStringLiteral("Korrivanto"));
        m_listener.start(QStringLiteral(LISTENER_BINARY), QStringList());
        QVERIFY(m_listener.waitForStarted());
        QVERIFY(!waitForLine(QStringLiteral("READY"), 5000).isEmpty());
        m_api = std::make_unique<LocalApi>();
        QVERIFY(m_api->start());
    }

    void cleanupTestCase()
    {
        m_api.reset();
        m_listener.closeWriteChannel();
        if (!m_listener.waitForFinished(3000))
            m_listener.kill();
    }

    void offerReachesTheDesktopWithItsDeparture()
    {
        FrontEndSession s;
        QVERIFY(s.window());
        QTRY_COMPARE_WITH_TIMEOUT(s.currentPage(), QStringLiteral("Login"), 10000);
        s.dismissLocationNotice();
        QVERIFY(s.click(QStringLiteral("myAccountButton")));
        QVERIFY(s.type(QStringLiteral("phoneInput"), QStringLiteral("0611223344")));
        QVERIFY(s.type(QStringLiteral("passwordInput"), QStringLiteral("demo-taxi")));
        QVERIFY(s.click(QStringLiteral("loginButton")));
        QTRY_COMPARE_WITH_TIMEOUT(s.currentPage(), QStringLiteral("Dashboard"), 15000);
        QVERIFY(s.waitIdle());

        // The demo group offers an order to the demo driver: close the card,
        // leave the window, and let the next dashboard refresh offer it again.
        QQuickItem *card = s.item(QStringLiteral("newOrderPopup"));
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        QVERIFY(s.click(QStringLiteral("newOrderClose")));
        QTRY_VERIFY(!card->isVisible());
        QWindow elsewhere;
        elsewhere.resize(50, 50);
        elsewhere.show();
        elsewhere.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QTRY_VERIFY(!s.window()->isActive());
        m_heard.clear();
        QObject *cm =
            qmlContext(s.window())->contextProperty(QStringLiteral("cm")).value<QObject *>();
        QVERIFY(cm);
        QMetaObject::invokeMethod(cm, "getDashboard");

        const QString line = waitForLine(QStringLiteral("Nouvelle course"));
        QVERIFY2(!line.isEmpty(), m_heard.constData());
        QTRY_VERIFY(card->isVisible());
        auto *offer =
            s.store()->property("orderNotificationListModel").value<QAbstractItemModel *>();
        QVERIFY(offer && offer->rowCount() == 1);
        const QString departure =
            offer->index(0, 0)
                .data(offer->roleNames().key(QByteArrayLiteral("order_from_place")))
                .toString();
        QVERIFY(!departure.isEmpty());
        QVERIFY2(line.contains(QStringLiteral("Départ : ") + departure),
                 qPrintable(line + QStringLiteral(" / ") + departure));

        // Clicking it brings the window back, on the dashboard with the card.
        const QString id = line.section(QLatin1Char(' '), 1, 1);
        QMetaObject::invokeMethod(s.window(), "changePageTo",
                                  Q_ARG(QVariant, QStringLiteral("MyProfile")));
        QTRY_COMPARE(s.currentPage(), QStringLiteral("MyProfile"));
        m_listener.write(QStringLiteral("invoke %1\n").arg(id).toUtf8());
        QTRY_VERIFY_WITH_TIMEOUT(s.window()->isActive(), 5000);
        QTRY_COMPARE(s.currentPage(), QStringLiteral("Dashboard"));
        QVERIFY(card->isVisible());
    }
};

QTEST_MAIN(TestE2eNotification)
#include "tst_e2e_notification.moc"
