#include "core/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Creates the file empty and owner-only before Qt first writes it, so the token
// never sits in a world-readable file, not even for a moment. Qt keeps the
// permissions of an existing file when it rewrites it.
void ensurePrivateFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0)
        ::close(fd);
#else
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.setPermissions(OwnerOnly);
#endif
}

} // namespace

QString SettingsStore::filePath()
{
#ifdef Q_OS_WIN
    // On Windows the configuration location is already the application's own.
    const auto location = QStandardPaths::ConfigLocation;
#else
    // Elsewhere the generic configuration folder is shared by every program.
    const auto location = QStandardPaths::AppConfigLocation;
#endif
    return QStandardPaths::writableLocation(location) + QStringLiteral("/config.ini");
}

std::unique_ptr<QSettings> SettingsStore::open()
{
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

void SettingsStore::flush(QSettings &settings)
{
    ensurePrivateFile(settings.fileName());
    settings.sync();
    QFile file(settings.fileName());
    // Owner, group and other bits; Qt also reports the current user's.
    constexpr int PermissionBits = 0x7077;
    if (file.exists() && (file.permissions() & PermissionBits) != OwnerOnly)
        file.setPermissions(OwnerOnly);
}

QString SettingsStore::value(const char *key, const QString &defaultValue)
{
    return value(QString::fromLatin1(key), defaultValue);
}

QString SettingsStore::value(const QString &key, const QString &defaultValue)
{
    return open()->value(key, defaultValue).toString();
}

double SettingsStore::number(const char *key, double defaultValue)
{
    bool ok = false;
    const double v = open()->value(QString::fromLatin1(key), defaultValue).toDouble(&ok);
    return ok ? v : defaultValue;
}

void SettingsStore::setValue(const QString &key, const QVariant &value)
{
    setValues({{key, value}});
}

void SettingsStore::setValues(const QVariantMap &values)
{
    auto settings = open();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings->setValue(it.key(), it.value());
    flush(*settings);
}
