/*
 * Builds the credentials handed to the card reader and keeps the single installed reader in a
 * file-level pointer, which setReader replaces and reader returns, without taking ownership.
 */
#include "healthcard/healthcard.h"

#include "core/settingsstore.h"

namespace {

HealthCardReader *currentReader = nullptr;

QString base64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

HealthCard::Credentials HealthCard::credentials(const QString &user, const QString &password)
{
    // If either part is missing, both come from the settings or the shared account, returned as
    // read because they are stored already in Base64.
    if (user.isEmpty() || password.isEmpty()) {
        const auto settings = SettingsStore::open();
        return {settings
                    ->value(QString::fromLatin1(SettingsKey::SmartVitaleLogin),
                            QString::fromLatin1(DefaultLogin))
                    .toString(),
                settings
                    ->value(QString::fromLatin1(SettingsKey::SmartVitalePassword),
                            QString::fromLatin1(DefaultPassword))
                    .toString()};
    }
    return {base64(user), base64(password)};
}

void HealthCard::setReader(HealthCardReader *reader)
{
    currentReader = reader;
}

HealthCardReader *HealthCard::reader()
{
    return currentReader;
}
