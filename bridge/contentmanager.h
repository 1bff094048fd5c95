#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

class PropertiesManager;
class QQuickWindow;

// The native object that the front end reaches as `cm`. Each group of slots
// lives in a source file of its own (contentmanager_<group>.cpp).
class ContentManager : public QObject
{
    Q_OBJECT
public:
    explicit ContentManager(QObject *parent = nullptr);
    ~ContentManager() override;

    // The instance that start-up created, for code that runs without one at hand.
    static ContentManager *instance();

    void setPropertiesManager(PropertiesManager *properties) { m_properties = properties; }
    PropertiesManager *propertiesManager() const { return m_properties; }
    void setWindow(QQuickWindow *window) { m_window = window; }
    QQuickWindow *window() const { return m_window; }

public slots:
    // Settings
    QString getSetting(const QString &key, const QString &defaultValue);
    void setSetting(const QString &key, const QString &value);

    // Start-up
    void registerNativeMethods();

    // Account operations

    // Driver operations

    // Notifications

    // Device services

    // Radio

    // Health card

private:
    PropertiesManager *m_properties = nullptr;
    QQuickWindow *m_window = nullptr;

    static ContentManager *s_instance;
};
