/*
 * Forwards share calls from QML to a PlatformShareUtils child that the element creates and owns
 * through Qt parenting.
 */
#include "shareutils.h"

#include "platformshareutils.h"

#include <QtQml>

ShareUtils::ShareUtils(QQuickItem *parent)
    : QQuickItem(parent), m_platform(new PlatformShareUtils(this))
{}

void ShareUtils::registerType()
{
    qmlRegisterType<ShareUtils>("com.corvane", 1, 0, "ShareUtils");
}

void ShareUtils::share(const QString &text, const QUrl &url)
{
    m_platform->share(text, url);
}
