#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class AttentionSound;
class DesktopNotifier;
class QQuickWindow;

// Reaches a driver who is not looking at the window: for each event the front
// end's watcher raises (an offered order, a private message, a call to
// handle), a desktop notification and the offer sound, unless the window is
// active. Activating the notification raises the window and opens the page of
// the event through the notification routing.
class DesktopAttention : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // Opens the page of a notification destination (cm.receiveNotification).
        std::function<void(const QString &destination)> open;
        // The radio volume, 0.0 to 1.0, that the sound follows.
        std::function<qreal()> volume;
        // Made on first use, so that a session that never needs them opens no bus.
        std::function<std::unique_ptr<DesktopNotifier>()> makeNotifier;
        std::function<std::unique_ptr<AttentionSound>()> makeSound;
    };

    DesktopAttention(QQuickWindow *window, Hooks hooks, QObject *parent = nullptr);
    ~DesktopAttention() override;

    // Listens to the watcher's raised(title, body, destination) signal.
    bool watch(QObject *watcher);

public slots:
    // True when the driver was alerted (the window was not active).
    bool raise(const QString &title, const QString &body, const QString &destination);

private:
    void open(const QString &destination);

    QPointer<QQuickWindow> m_window;
    Hooks m_hooks;
    std::unique_ptr<DesktopNotifier> m_notifier;
    std::unique_ptr<AttentionSound> m_sound;
};
