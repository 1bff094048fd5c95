/*
 * Rewrites extensionless qrc QML document URLs to their ".qml" resource when that resource exists,
 * and installs this rewriter on an engine; other data types, other schemes and names that already
 * have a dot pass through unchanged.
 */
#include "core/qmlurlinterceptor.h"

#include <QFile>
#include <QQmlEngine>

QUrl QmlUrlInterceptor::intercept(const QUrl &url, DataType type)
{
    if (type != QmlFile || url.scheme() != QLatin1String("qrc"))
        return url;
    const QString path = url.path();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // Only the last path segment is checked: "qrc:/Pages/OrderList" is a candidate for the suffix,
    // while "qrc:/main.qml" is returned as it is.
    if (path.indexOf(QLatin1Char('.'), slash + 1) >= 0)
        return url;
    const QString withSuffix = path + QStringLiteral(".qml");
    // The ':' prefix makes QFile look in the resources, so "/main" is tested as ":/main.qml".
    if (!QFile::exists(QLatin1Char(':') + withSuffix))
        return url;
    QUrl mapped(url);
    mapped.setPath(withSuffix);
    return mapped;
}

void prepareFrontEndEngine(QQmlEngine &engine)
{
    // Static so that a single interceptor serves every engine and lives until program exit, since
    // the engine does not take ownership of it.
    static QmlUrlInterceptor interceptor;
    engine.setUrlInterceptor(&interceptor);
    engine.addImportPath(QStringLiteral("qrc:/"));
}
