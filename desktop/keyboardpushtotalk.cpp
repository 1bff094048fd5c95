/*
 * Makes the space bar a push-to-talk key for a window by filtering the window's events: a plain
 * space press starts talking, its release stops it, and the presses that auto-repeat sends while
 * the key is held are consumed. The press is left to the window when a text input has focus, a
 * modifier is held or the enabled callback says no. Losing focus or hiding the window ends the
 * talk, in case the key's release never arrives.
 */
#include "desktop/keyboardpushtotalk.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

KeyboardPushToTalk::KeyboardPushToTalk(QQuickWindow *window, std::function<void(bool)> talk,
                                       QObject *parent, std::function<bool()> enabled)
    : QObject(parent), m_window(window), m_talk(std::move(talk)), m_enabled(std::move(enabled))
{
    if (m_window)
        m_window->installEventFilter(this);
}

bool KeyboardPushToTalk::textHasFocus() const
{
    // Text inputs and editors, the ones that take typed text, accept input methods.
    const QQuickItem *focus = m_window ? m_window->activeFocusItem() : nullptr;
    return focus && (focus->flags() & QQuickItem::ItemAcceptsInputMethod);
}

void KeyboardPushToTalk::release()
{
    // Several events call this; the guard makes talk(false) follow each talk(true) once only.
    if (!m_held)
        return;
    m_held = false;
    m_talk(false);
}

bool KeyboardPushToTalk::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Space)
            break;
        if (event->type() == QEvent::KeyPress) {
            if (m_held)
                return true; // the key repeats while held
            if (key->modifiers() != Qt::NoModifier || textHasFocus() || (m_enabled && !m_enabled()))
                break;
            m_held = true;
            m_talk(true);
            return true;
        }
        // A release whose press was not taken here, such as one typed into a text field, goes on
        // to the window.
        if (!m_held)
            break;
        // Some platforms send release events for auto-repeat too; those are consumed but only the
        // real release stops talking.
        if (!key->isAutoRepeat())
            release();
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        release();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
