/*
 * Shows a native sheet of buttons. show() sends "actionSheetCreate" with the titles and the item's
 * rectangle in scene coordinates through QISystemDispatcher, then listens for answers. A click
 * answer records and reports a button index. A dismiss answer closes the sheet, stops listening
 * and reports its index. Both answers go through the same mapping, which turns the cancel button
 * into -1.
 */
#include "qiactionsheet.h"

// The cancel title defaults to the translated "Cancel".
QIActionSheet::QIActionSheet(QQuickItem *parent)
    : QQuickItem(parent), m_cancelButtonTitle(tr("Cancel"))
{}

void QIActionSheet::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void QIActionSheet::setOtherButtonTitles(const QStringList &titles)
{
    if (m_otherButtonTitles == titles)
        return;
    m_otherButtonTitles = titles;
    emit otherButtonTitlesChanged();
}

void QIActionSheet::setCancelButtonTitle(const QString &title)
{
    if (m_cancelButtonTitle == title)
        return;
    m_cancelButtonTitle = title;
    emit cancelButtonTitleChanged();
}

void QIActionSheet::show()
{
    // A second show while the sheet is open is ignored until a dismiss answer arrives.
    if (m_open)
        return;
    m_open = true;
    // Listening starts before the sheet is requested.
    m_listener.start(this, &QIActionSheet::onDispatched);
    QISystemDispatcher::instance()->dispatch(
        QStringLiteral("actionSheetCreate"),
        {{QStringLiteral("title"), m_title},
         {QStringLiteral("otherButtonTitles"), m_otherButtonTitles},
         {QStringLiteral("cancelButtonTitle"), m_cancelButtonTitle},
         {QStringLiteral("sourceRect"), mapRectToScene(QRectF(0, 0, width(), height()))}});
}

void QIActionSheet::onDispatched(const QString &type, const QVariantMap &message)
{
    const bool clickedButton = type == QLatin1String("actionSheetClickedButtonAtIndex");
    const bool dismissedSheet = type == QLatin1String("actionSheetDidDismissWithButtonIndex");
    if (!clickedButton && !dismissedSheet)
        return;
    // A missing index reads as 0. With two other buttons, native index 2, the cancel button,
    // becomes -1, while negative indices pass through unchanged.
    int index = message.value(QStringLiteral("buttonIndex")).toInt();
    if (index >= m_otherButtonTitles.size())
        index = -1;
    // A click leaves the sheet open and listening; only the dismiss answer ends it, and dismissal
    // does not change clickedButtonIndex.
    if (clickedButton) {
        m_clickedButtonIndex = index;
        emit clickedButtonIndexChanged();
        emit clicked(index);
    } else {
        m_open = false;
        m_listener.stop();
        emit dismissed(index);
    }
}
