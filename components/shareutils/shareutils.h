#pragma once

#include <QQuickItem>
#include <QUrl>

class PlatformShareUtils;

// Shares a text and a link through the platform.
class ShareUtils : public QQuickItem
{
    Q_OBJECT

public:
    explicit ShareUtils(QQuickItem *parent = nullptr);

    // Registers the element as "com.corvane" 1.0 ShareUtils.
    static void registerType();

    Q_INVOKABLE void share(const QString &text, const QUrl &url);

private:
    PlatformShareUtils *m_platform;
};
