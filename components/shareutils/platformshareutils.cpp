/*
 * Logs the text and link to debug output instead of sharing them.
 */
#include "platformshareutils.h"

#include <QDebug>
#include <QUrl>

PlatformShareUtils::PlatformShareUtils(QObject *parent) : QObject(parent) {}

void PlatformShareUtils::share(const QString &text, const QUrl &url)
{
    qDebug() << text << url;
}
