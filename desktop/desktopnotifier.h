#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

class QSystemTrayIcon;

// A desktop notification with one action: activating it reports the
// destination it was shown with.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void show(const QString &title, const QString &body, const QString &destination) = 0;

    // The freedesktop notification service of the session bus when there is
    // one, else the system tray icon's message.
    static std::unique_ptr<DesktopNotifier> system();

signals:
    void activated(const QString &destination);
};

// org.freedesktop.Notifications over the session bus.
class FreedesktopNotifier final : public DesktopNotifier
{
    Q_OBJECT
public:
    explicit FreedesktopNotifier(QObject *parent = nullptr);
    static bool serviceAvailable();
    void show(const QString &title, const QString &body, const QString &destination) override;

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);

private:
    QHash<uint, QString> m_destinations;
    bool m_bodyMarkup = false;
};

// The system tray icon's balloon, where no notification service runs.
class TrayNotifier final : public DesktopNotifier
{
    Q_OBJECT
public:
    explicit TrayNotifier(QObject *parent = nullptr);
    void show(const QString &title, const QString &body, const QString &destination) override;

private:
    QSystemTrayIcon *m_tray;
    QString m_lastDestination;
};
