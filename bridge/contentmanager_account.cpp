#include "bridge/contentmanager.h"

#include "core/settingsstore.h"
#include "radio/audioplaythread.h"
#include "workers/threadmanager.h"

// Each operation hands its form to a data worker of its own (type 1), which
// sends it and handles the answer; none of them talks to the server here.
namespace {

void launchAccountRequest(PropertiesManager *properties, const QVariantMap &form)
{
    ThreadManager manager;
    manager.launch(ThreadManager::DATAONE, properties, QVariant(form));
}

void clearLogin()
{
    auto settings = SettingsStore::open();
    settings->setValue(QString::fromLatin1(SettingsKey::Token), QString());
    settings->setValue(QString::fromLatin1(SettingsKey::DriverId), QString());
    settings->setValue(QString::fromLatin1(SettingsKey::UserId), QString());
    SettingsStore::flush(*settings);
}

} // namespace

void ContentManager::login(const QString &username, const QString &password)
{
    launchAccountRequest(m_properties, {{QStringLiteral("p"), QStringLiteral("login_driver")},
                                        {QStringLiteral("phone"), username},
                                        {QStringLiteral("password"), password}});
}

void ContentManager::loginWithFb(const QString &token, const QString &email)
{
    launchAccountRequest(m_properties, {{QStringLiteral("p"), QStringLiteral("loginwithfb")},
                                        {QStringLiteral("token"), token},
                                        {QStringLiteral("email"), email}});
}

void ContentManager::registerUser(const QString &username, const QString &password)
{
    launchAccountRequest(m_properties, {{QStringLiteral("p"), QStringLiteral("register")},
                                        {QStringLiteral("email"), username},
                                        {QStringLiteral("password"), password}});
}

void ContentManager::forgotPassword(const QString &email)
{
    launchAccountRequest(m_properties, {{QStringLiteral("p"), QStringLiteral("forgotpassword")},
                                        {QStringLiteral("email"), email}});
}

void ContentManager::changePassword(const QString &newpass, const QString &rnewpass)
{
    launchAccountRequest(m_properties, {{QStringLiteral("p"), QStringLiteral("changepassword")},
                                        {QStringLiteral("password"), newpass},
                                        {QStringLiteral("password_confirm"), rnewpass}});
}

// Logging out leaves the radio with its speaker off whatever state it was in:
// the test is the output, not the idle thread, so a radio that was made but
// never listened to (output muted yet receiving) is stopped as well.
void ContentManager::logout()
{
    clearLogin();
    if (m_player && m_player->isOutputActive())
        m_player->requestStop();
}

void ContentManager::logoutserver()
{
    clearLogin();
}
