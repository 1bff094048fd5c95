/*
 * Decides whether an event raised by the front end should alert the driver and, if so, shows a
 * desktop notification and, unless the setting turns it off, plays the offer sound at the volume a
 * hook reports. The notifier and the sound are made lazily through replaceable factory hooks.
 * Activating a notification brings the window forward and hands its destination to the open hook.
 */
#include "desktop/desktopattention.h"

#include "core/settingsstore.h"
#include "desktop/attentionsound.h"
#include "desktop/desktoplogging.h"
#include "desktop/desktopnotifier.h"
#include "desktop/desktopsettings.h"

#include <QQuickWindow>

DesktopAttention::DesktopAttention(QQuickWindow *window, Hooks hooks, QObject *parent)
    : QObject(parent), m_window(window), m_hooks(std::move(hooks))
{
    // Empty factories fall back to the real implementations, so callers supply only those they
    // want to replace.
    if (!m_hooks.makeNotifier)
        m_hooks.makeNotifier = &DesktopNotifier::system;
    if (!m_hooks.makeSound)
        m_hooks.makeSound = &AttentionSound::offerSound;
}

DesktopAttention::~DesktopAttention() = default;

bool DesktopAttention::watch(QObject *watcher)
{
    // A string-based connection, because the watcher is a front-end object known only by its
    // signal signature; this gives false for a null watcher or a signal that does not match.
    return watcher && connect(watcher, SIGNAL(raised(QString, QString, QString)), this,
                              SLOT(raise(QString, QString, QString)));
}

bool DesktopAttention::raise(const QString &title, const QString &body, const QString &destination)
{
    // The pages show what happens while the driver looks at the window.
    if (m_window && m_window->isActive())
        return false;
    if (!m_notifier) {
        m_notifier = m_hooks.makeNotifier();
        // Connected once, when the notifier is made, so each activation reaches open a single
        // time.
        connect(m_notifier.get(), &DesktopNotifier::activated, this, &DesktopAttention::open);
    }
    qCDebug(lcDesktop).noquote() << "attention:" << title;
    m_notifier->show(title, body, destination);
    // Any value other than "off", an absent key included, plays the sound; the setting is reread
    // on every event, so a change applies to the next one.
    if (SettingsStore::value(DesktopSettings::OfferSound, QStringLiteral("on")) !=
        QLatin1String("off")) {
        if (!m_sound)
            m_sound = m_hooks.makeSound();
        // Without a volume hook the sound plays at full volume.
        m_sound->play(m_hooks.volume ? m_hooks.volume() : 1.0);
    }
    return true;
}

void DesktopAttention::open(const QString &destination)
{
    if (m_window) {
        if (m_window->windowState() & Qt::WindowMinimized)
            m_window->showNormal();
        m_window->show();
        m_window->raise();
        m_window->requestActivate();
    }
    // An empty destination only brings the window forward; no page is opened.
    if (m_hooks.open && !destination.isEmpty())
        m_hooks.open(destination);
}
