/*
 * Passes a health-card login to the card reader and forwards the reader's data or error text to
 * the front end's main data object. Without a reader nothing happens, and without a properties
 * manager the front-end calls get a null target.
 */
#include "bridge/contentmanager.h"

#include "core/frontend.h"
#include "core/logging.h"
#include "core/propertiesmanager.h"
#include "core/redact.h"
#include "healthcard/healthcard.h"

void ContentManager::getSmartVitale(const QString &user, const QString &pwd)
{
    // Both parts stay out of the log: only Redact::Mask is printed in their place.
    const HealthCard::Credentials credentials = HealthCard::credentials(user, pwd);
    // Base64 is the clear text in another spelling: neither part is ever logged.
    qCDebug(lcHealthCard).noquote() << "smartvitale login:" << Redact::Mask;
    qCDebug(lcHealthCard).noquote() << "smartvitale password:" << Redact::Mask;
    // When no reader exists, the request is dropped and no error is reported.
    if (HealthCardReader *reader = HealthCard::reader())
        reader->startReading(credentials.login, credentials.password);
}

void ContentManager::sendSmartVitaleData(const QString &data)
{
    FrontEnd::call(m_properties ? m_properties->mainData() : nullptr, Fn::sendSmartVitaleData,
                   {data});
}

void ContentManager::errorSmartVitaleData(const QString &data)
{
    FrontEnd::call(m_properties ? m_properties->mainData() : nullptr, Fn::errorSmartVitaleData,
                   {data});
}
