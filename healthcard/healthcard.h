#pragma once

#include <QString>

// The card-reading service of a platform that has one: it reads the patient's
// health-insurance card with the driver's service account and reports through
// cm.sendSmartVitaleData / cm.errorSmartVitaleData on the main thread.
class HealthCardReader
{
public:
    virtual ~HealthCardReader() = default;
    // Both credentials arrive as Base64 text of their UTF-8 bytes.
    virtual void startReading(const QString &loginBase64, const QString &passwordBase64) = 0;
};

namespace HealthCard {

// The shared service account, used when the driver has none of their own. It is
// kept in the settings (smartvitale_login / smartvitale_password) as Base64 text.
inline constexpr char DefaultLogin[] = "Qx7LmZpR2vTa9KdW4sE=";
inline constexpr char DefaultPassword[] = "Vb3RkXo8PqL2Nw==";

struct Credentials
{
    QString login;    // Base64
    QString password; // Base64
};

// The driver's own account in Base64 when both parts are given; otherwise the
// shared account, both parts of it.
Credentials credentials(const QString &user, const QString &password);

// The desktop has no reader: null. A platform build (or a test) installs one;
// the caller keeps ownership. Main thread only.
void setReader(HealthCardReader *reader);
HealthCardReader *reader();

} // namespace HealthCard
