/*
 * Declares an item that shows a native sheet of buttons from QML, exposing its titles as notifying
 * properties and the last clicked index as read-only. The sheet is opened with show(), and answers
 * arrive through a dispatch listener that stays active only while the sheet is open.
 */
#pragma once

#include "qisystemdispatcher.h"

#include <QQuickItem>

// A sheet of buttons shown by native code. The cancel button, and any index at
// or beyond the other buttons, reports -1. On the desktop no handler shows it.
class QIActionSheet : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QStringList otherButtonTitles READ otherButtonTitles WRITE setOtherButtonTitles
                   NOTIFY otherButtonTitlesChanged)
    Q_PROPERTY(QString cancelButtonTitle READ cancelButtonTitle WRITE setCancelButtonTitle NOTIFY
                   cancelButtonTitleChanged)
    Q_PROPERTY(int clickedButtonIndex READ clickedButtonIndex NOTIFY clickedButtonIndexChanged)

public:
    explicit QIActionSheet(QQuickItem *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QStringList otherButtonTitles() const { return m_otherButtonTitles; }
    void setOtherButtonTitles(const QStringList &titles);
    QString cancelButtonTitle() const { return m_cancelButtonTitle; }
    void setCancelButtonTitle(const QString &title);
    int clickedButtonIndex() const { return m_clickedButtonIndex; }

    Q_INVOKABLE void show();

signals:
    void clicked(int buttonIndex);
    void dismissed(int buttonIndex);
    void titleChanged();
    void otherButtonTitlesChanged();
    void cancelButtonTitleChanged();
    void clickedButtonIndexChanged();

private:
    void onDispatched(const QString &type, const QVariantMap &message);

    QString m_title;
    QStringList m_otherButtonTitles;
    QString m_cancelButtonTitle;
    // -1 until the first click answer arrives.
    int m_clickedButtonIndex = -1;
    // True from show() until the dismiss answer, and it blocks repeated shows.
    bool m_open = false;
    // Active only between show() and the dismiss answer.
    QIDispatchListener m_listener;
};
