/*
 * Declares a QML alert item with a title, a message and button texts as notifying properties, plus
 * the last reported button index. Slots let QML show the alert or dismiss it with a chosen index,
 * and a dispatch listener carries the native answers.
 */
#pragma once

#include "qisystemdispatcher.h"

#include <QPointer>
#include <QQuickItem>

class QMessageBox;

// An alert with a title, a message and buttons; reports the pressed button's
// position. On the desktop it is a non-modal message box.
class QIAlertView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QStringList buttons READ buttons WRITE setButtons NOTIFY buttonsChanged)
    Q_PROPERTY(int clickedButtonIndex READ clickedButtonIndex NOTIFY clickedButtonIndexChanged)

public:
    explicit QIAlertView(QQuickItem *parent = nullptr);
    ~QIAlertView() override;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QStringList buttons() const { return m_buttons; }
    void setButtons(const QStringList &buttons);
    int clickedButtonIndex() const { return m_clickedButtonIndex; }

public slots:
    void setTitle(const QString &title);
    void setMessage(const QString &message);
    void show();
    void dismiss(int clickedButtonIndex, bool animated);
    void dismiss(int clickedButtonIndex);

signals:
    void clicked(int buttonIndex);
    void clickedButtonIndexChanged();
    void titleChanged();
    void messageChanged();
    void buttonsChanged();

private:
    void onDispatched(const QString &type, const QVariantMap &message);
    void report(int buttonIndex);
    void closeBoxQuietly();

    QString m_title;
    QString m_message;
    QStringList m_buttons;
    // -1 until the first report.
    int m_clickedButtonIndex = -1;
    // A QPointer, so it turns null on its own when the box deletes itself after closing.
    QPointer<QMessageBox> m_box;
    // Active from show() until the first report or a quiet close.
    QIDispatchListener m_listener;
};
