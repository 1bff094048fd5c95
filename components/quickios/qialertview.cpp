/*
 * Shows an alert and reports which button was pressed. On the desktop, show() builds a non-modal
 * QMessageBox and also listens for the native "alertViewClickedButtonAtIndex" answer. Whichever
 * answers first goes through report(), which stops listening, so each show yields one report.
 * closeBoxQuietly removes the box without reporting; show, dismiss, a native answer and the
 * destructor all call it.
 */
#include "qialertview.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

// Default buttons are the translated "OK" and "Cancel".
QIAlertView::QIAlertView(QQuickItem *parent)
    : QQuickItem(parent), m_buttons({tr("OK"), tr("Cancel")})
{}

QIAlertView::~QIAlertView()
{
    // The box is disconnected first, so no click is reported by a destroyed item.
    closeBoxQuietly();
}

void QIAlertView::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void QIAlertView::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    emit messageChanged();
}

void QIAlertView::setButtons(const QStringList &buttons)
{
    if (m_buttons == buttons)
        return;
    m_buttons = buttons;
    emit buttonsChanged();
}

void QIAlertView::show()
{
    // A second show replaces the open box without reporting anything for it.
    closeBoxQuietly();
    auto *box = new QMessageBox;
    // The box deletes itself once closed, and m_box, a QPointer, then turns null.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setWindowTitle(m_title);
    box->setText(m_message);
    // The box lays buttons out by role; keep them in the order given.
    QList<QAbstractButton *> buttons;
    // ActionRole for every button keeps the given order, so the index is the button's position:
    // with ["OK", "Cancel"], pressing Cancel reports 1.
    for (const QString &text : qAsConst(m_buttons))
        buttons.append(box->addButton(text, QMessageBox::ActionRole));
    // When the box closes without a clicked button, indexOf gives -1.
    connect(box, &QMessageBox::finished, this, [this, box, buttons] {
        // Cleared first, so a later closeBoxQuietly does not touch a box that is already closing.
        m_box.clear();
        report(buttons.indexOf(box->clickedButton()));
    });
    m_box = box;
    m_listener.start(this, &QIAlertView::onDispatched);
    box->show();
}

void QIAlertView::dismiss(int clickedButtonIndex, bool animated)
{
    // The desktop box closes without a report, and listening stops, so native answers after a
    // dismiss are not heard.
    closeBoxQuietly();
    QISystemDispatcher::instance()->dispatch(
        QStringLiteral("alertViewDismissWithClickedButtonIndex"),
        {{QStringLiteral("index"), clickedButtonIndex}, {QStringLiteral("animated"), animated}});
}

void QIAlertView::dismiss(int clickedButtonIndex)
{
    dismiss(clickedButtonIndex, true);
}

void QIAlertView::onDispatched(const QString &type, const QVariantMap &message)
{
    if (type != QLatin1String("alertViewClickedButtonAtIndex"))
        return;
    // The native answer closes the desktop box too, so the same press is not reported twice.
    closeBoxQuietly();
    // A missing index reads as 0.
    report(message.value(QStringLiteral("buttonIndex")).toInt());
}

void QIAlertView::report(int buttonIndex)
{
    m_listener.stop();
    m_clickedButtonIndex = buttonIndex;
    emit clickedButtonIndexChanged();
    emit clicked(buttonIndex);
}

// A box closed by the program reports no click.
void QIAlertView::closeBoxQuietly()
{
    m_listener.stop();
    if (!m_box)
        return;
    // Disconnecting removes the finished handler, which is why a box closed this way reports no
    // click.
    m_box->disconnect(this);
    // A message box without an escape button refuses close().
    m_box->hide();
    // Freed by the event loop instead of at once.
    m_box->deleteLater();
    m_box.clear();
}
