#pragma once

#include <QObject>

// What sharing does on this platform. Phones hand the text and the link to
// the system's share sheet; the desktop has none and only logs them.
class PlatformShareUtils : public QObject
{
    Q_OBJECT

public:
    explicit PlatformShareUtils(QObject *parent = nullptr);

    virtual void share(const QString &text, const QUrl &url);
};
