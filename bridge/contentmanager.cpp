/*
 * Implements the settings and start-up slots of ContentManager and keeps the static instance
 * pointer. registerNativeMethods() sets that pointer, and the destructor clears it only if it
 * still points at this object. The settings calls pass straight through to SettingsStore.
 */
#include "bridge/contentmanager.h"

#include "core/appconfig.h"
#include "core/settingsstore.h"

#include <QQuickWindow>

ContentManager *ContentManager::s_instance = nullptr;

ContentManager::ContentManager(QObject *parent) : QObject(parent) {}

ContentManager::~ContentManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

ContentManager *ContentManager::instance()
{
    return s_instance;
}

void ContentManager::registerNativeMethods()
{
    s_instance = this;
}

QString ContentManager::getSetting(const QString &key, const QString &defaultValue)
{
    return SettingsStore::value(key, defaultValue);
}

QString ContentManager::mapTileHost() const
{
    return AppConfig::mapTileHost();
}

void ContentManager::setSetting(const QString &key, const QString &value)
{
    SettingsStore::setValue(key, value);
}
