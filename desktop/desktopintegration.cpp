/*
 * Wires the desktop integration onto a front-end window at start-up: the desktop entry name and a
 * fallback icon, space-bar push-to-talk, and the attention handler that notifies and plays a
 * sound. The bridge and the data object are captured through QPointer, so a call made after either
 * is destroyed is dropped instead of reaching a freed object. Both are reached only by method or
 * property name.
 */
#include "desktop/desktopintegration.h"

#include "desktop/attentionsound.h"
#include "desktop/desktopattention.h"
#include "desktop/desktopids.h"
#include "desktop/desktoplogging.h"
#include "desktop/desktopnotifier.h"
#include "desktop/keyboardpushtotalk.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcDesktop, "korrivanto.desktop")

void DesktopIntegration::attach(QQuickWindow *window, QObject *mainData, QObject *cm,
                                Options options)
{
    // Without a window or a bridge nothing is attached, not even the desktop file name.
    if (!window || !cm)
        return;
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopIds::AppId));
    // An icon the application set earlier is kept.
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/images/Logo.png")));

    QPointer<QObject> bridge(cm);
    // When the front end has no such object, keys is null and the enabled check gives false, so
    // the space bar never talks.
    QPointer<QObject> keys(window->findChild<QObject *>(QStringLiteral("desktopKeys")));
    // Owned by the window through its parent argument, so dropping the pointer leaks nothing.
    new KeyboardPushToTalk(
        window,
        [bridge](bool talk) {
            if (bridge)
                QMetaObject::invokeMethod(bridge, "talk", Q_ARG(bool, talk));
        },
        window, [keys] { return keys && keys->property("radioKeyEnabled").toBool(); });

    DesktopAttention::Hooks hooks;
    hooks.open = [bridge](const QString &destination) {
        if (bridge)
            QMetaObject::invokeMethod(bridge, "receiveNotification", Q_ARG(QString, destination));
    };
    QPointer<QObject> store(mainData);
    hooks.volume = [store]() -> qreal {
        bool ok = false;
        // A missing store and a volume property that does not read as a number both give full
        // volume, 1.0.
        const qreal volume = store ? store->property("volume").toReal(&ok) : 1.0;
        return ok ? volume : 1.0;
    };
    // Empty factories pass through as they are, and DesktopAttention substitutes the system
    // notifier and the offer sound.
    hooks.makeNotifier = std::move(options.makeNotifier);
    hooks.makeSound = std::move(options.makeSound);
    auto *attention = new DesktopAttention(window, std::move(hooks), window);
    attention->setObjectName(QStringLiteral("desktopAttention"));
    // Without a watcher the handler stays attached but nothing in the front end ever triggers it.
    if (!attention->watch(window->findChild<QObject *>(QStringLiteral("attentionWatcher"))))
        qCWarning(lcDesktop) << "the front end has no attention watcher";
}
