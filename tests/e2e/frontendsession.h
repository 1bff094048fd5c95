#pragma once

#include "api/sslsafenetwork.h"
#include "app/startup.h"
#include "bridge/contentmanager.h"
#include "core/propertiesmanager.h"
#include "workers/threadmanager.h"

#include <QDir>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The local dispatch server on a free loopback port, with a fresh database.
class DispatchServerProcess
{
public:
    bool start(const QString &folder)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(DISPATCH_BINARY),
                        {QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                         folder + QStringLiteral("/dispatch.sqlite"), QStringLiteral("--reset")});
        if (!m_process.waitForStarted(5000))
            return false;
        const QRegularExpression listening(
            QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        QByteArray output;
        return QTest::qWaitFor(
                   [&] {
                       output += m_process.readAll();
                       const auto match = listening.match(QString::fromUtf8(output));
                       if (match.hasMatch())
                           m_url = match.captured(1);
                       return !m_url.isEmpty() || m_process.state() == QProcess::NotRunning;
                   },
                   10000) &&
               !m_url.isEmpty();
    }
    QString url() const { return m_url; }
    ~DispatchServerProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_url;
};

// The dispatch server in a temporary folder of its own, as the program's API.
class LocalApi
{
public:
    bool start()
    {
        if (!m_folder.isValid() || !m_server.start(m_folder.path()))
            return false;
        qputenv("KORRIVANTO_API_URL", m_server.url().toUtf8());
        return true;
    }

private:
    QTemporaryDir m_folder;
    DispatchServerProcess m_server;
};

// The program's start-up sequence, minus the event loop that the test runs.
class FrontEndSession
{
public:
    FrontEndSession()
    {
        m_engine.setNetworkAccessManagerFactory(&m_networkFactory);
        m_properties.reset(Startup::loadFrontEnd(m_engine, m_cm));
        if (!m_properties)
            return;
        m_window = qobject_cast<QQuickWindow *>(m_properties->mainWindow());
        PropertiesManager *properties = m_properties.get();
        Startup::chooseFirstPage(*properties, [this, properties] {
            m_threads.startWorker(ThreadManager::CHECKLOGIN, properties);
        });
    }
    ~FrontEndSession()
    {
        // Workers still serving a request call into the window: let them end first.
        if (m_properties &&
            !QTest::qWaitFor([this] { return m_properties->runningActions().isEmpty(); }, 10000))
            qWarning("Requests still running when the session closed: %s",
                     qPrintable(m_properties->runningActions().join(QLatin1Char(' '))));
        QTest::qWait(200);
    }

    QQuickWindow *window() const { return m_window; }

    // True once no request is running (each answer has reached the window).
    bool waitIdle(int timeoutMs = 15000)
    {
        return m_properties &&
               QTest::qWaitFor([this] { return m_properties->runningActions().isEmpty(); },
                               timeoutMs);
    }
    QObject *store() const { return m_properties ? m_properties->mainData() : nullptr; }
    QString currentPage() const { return m_window->property("currentPage").toString(); }

    // Pages hang under their loaders by item parenthood, not always by object
    // parenthood: search both trees.
    QQuickItem *item(const QString &name) const
    {
        return m_window ? find(m_window->contentItem(), name) : nullptr;
    }
    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = find(child, name))
                return found;
        }
        for (QObject *child : root->children()) {
            auto *childItem = qobject_cast<QQuickItem *>(child);
            if (childItem && childItem->parentItem() != root) {
                if (QQuickItem *found = find(childItem, name))
                    return found;
            }
        }
        return nullptr;
    }

    // Scrolls the nearest Flickable holding `target` until it shows, as a user would.
    static void scrollIntoView(QQuickItem *target)
    {
        for (QQuickItem *p = target->parentItem(); p; p = p->parentItem()) {
            if (!p->property("contentY").isValid() || !p->property("contentHeight").isValid())
                continue;
            QQuickItem *content = p->property("contentItem").value<QQuickItem *>();
            if (!content)
                continue;
            const qreal top = target->mapToItem(content, QPointF(0, 0)).y();
            const qreal maxY = qMax<qreal>(0, p->property("contentHeight").toReal() - p->height());
            const qreal shown = p->property("contentY").toReal();
            if (top < shown || top + target->height() > shown + p->height())
                p->setProperty("contentY", qBound<qreal>(0, top - p->height() / 3, maxY));
            return;
        }
    }

    // Clicks the middle of a visible item, as a user would.
    bool click(const QString &name)
    {
        QQuickItem *target = nullptr;
        if (!QTest::qWaitFor([&] { return (target = item(name)) && target->isVisible(); }, 5000))
            return false;
        QTest::qWait(300); // overlays slide in
        scrollIntoView(target);
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }

    bool type(const QString &name, const QString &text)
    {
        if (!click(name))
            return false;
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
        return true;
    }

    // A fresh window reaches the login page, the location notice out of the way.
    void waitForLoginPage()
    {
        QVERIFY(m_window);
        QTRY_COMPARE(currentPage(), QStringLiteral("Login"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        dismissLocationNotice();
    }

    // The location notice comes first wherever the permission is not granted.
    void dismissLocationNotice()
    {
        QQuickItem *popup = item(QStringLiteral("popup"));
        if (popup && popup->property("state").toString() == QLatin1String("show"))
            click(QStringLiteral("popupOk"));
    }

    void saveScreenshot(const QString &name) const
    {
        if (!m_window)
            return;
        QDir().mkpath(QStringLiteral(FAILURE_SHOTS_DIR));
        const QString path = QStringLiteral(FAILURE_SHOTS_DIR "/%1.png").arg(name);
        m_window->screen()->grabWindow(m_window->winId()).save(path);
        qWarning("Screenshot of the failed step: %s", qPrintable(path));
    }

private:
    // Declared so that the window goes before `cm` and the network factory.
    SSLSafeNetworkFactory m_networkFactory;
    ContentManager m_cm;
    QQmlApplicationEngine m_engine;
    ThreadManager m_threads;
    std::unique_ptr<PropertiesManager> m_properties;
    QQuickWindow *m_window = nullptr;
};
