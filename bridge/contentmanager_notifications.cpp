/*
 * Turns a clicked notification's destination into main-window calls. parseDestination splits the
 * query into keys, and the "type" key is looked up in the NotificationRoutes tables: without an
 * "id" the Pages table is used, otherwise Objects, plus the voice order. Also decodes the
 * card-registration answer, either saving the card through saveCardInfo or hiding the loaders and
 * showing the error text.
 */
#include "bridge/contentmanager.h"

#include "bridge/notificationroutes.h"
#include "core/frontend.h"
#include "core/logging.h"
#include "core/propertiesmanager.h"

#include <QJsonObject>

namespace {

// Shown instead of the flow's own text whenever that text mentions an invalid card number.
constexpr char InvalidCardText[] = "Informations(s) de votre carte bancaire invalide(s).";

// The query of a destination ("anything?key=value&key=value") as key → text.
// Values stay as they are (no percent-decoding); a later key replaces an
// earlier one; a piece without "=" is skipped, and so is a destination
// without a query.
QJsonObject parseDestination(const QString &url)
{
    QJsonObject query;
    // Only the text between the first and second "?" is read. For "x?type=a?b" the query is
    // "type=a", and "b" is dropped.
    const QStringList halves = url.split(QLatin1Char('?'));
    if (halves.size() < 2)
        return query;
    for (const QString &piece : halves.at(1).split(QLatin1Char('&'))) {
        // A value holding "=" keeps only its first part: "data=a=b" stores "a".
        const QStringList pair = piece.split(QLatin1Char('='));
        if (pair.size() < 2)
            continue;
        query.insert(pair.at(0), pair.at(1));
    }
    return query;
}

} // namespace

void ContentManager::receiveNotification(const QString &url)
{
    qCDebug(lcBridge).noquote() << "NOTIFICATION CLICKED: " + url;
    const QJsonObject query = parseDestination(url);
    if (!query.contains(QLatin1String("type")))
        return;
    const QString type = query.value(QLatin1String("type")).toString();
    // The window is null without a properties manager, and it is passed on as it is.
    QObject *window = m_properties ? m_properties->mainWindow() : nullptr;

    if (!query.contains(QLatin1String("id"))) {
        // Every entry whose type matches is called, so a type listed twice would open both pages.
        for (const NotificationRoutes::Route &route : NotificationRoutes::Pages) {
            if (type == QLatin1String(route.type))
                FrontEnd::call(window, route.function);
        }
        return;
    }

    const QString id = query.value(QLatin1String("id")).toString();
    // Matches are called in table order. For "type=raccroche&id=7", changePageToCallId("7") runs
    // and then changePageToRaccrocheId("7").
    for (const NotificationRoutes::Route &route : NotificationRoutes::Objects) {
        if (type == QLatin1String(route.type))
            FrontEnd::call(window, route.function, {id});
    }
    // voice_order appears in neither table, so a voice order without "data" calls nothing.
    if (type == QLatin1String(NotificationRoutes::VoiceOrder.type) &&
        query.contains(QLatin1String("data")))
        FrontEnd::call(window, NotificationRoutes::VoiceOrder.function,
                       {id, query.value(QLatin1String("data")).toString()});
}

void ContentManager::testNotification(const QString &title, const QString &message,
                                      const QString &image)
{
    Q_UNUSED(title)
    Q_UNUSED(message)
    qCDebug(lcBridge).noquote() << image;
}

// The card-registration flow reports "error#<text>" or
// "<anything>#<unused>#<card id>#<card name>".
void ContentManager::iosReceiveNotificationRegisterCard(const QString &message)
{
    // Prefers the shared instance, so the answer reaches its properties manager even when received
    // on another object.
    ContentManager *cm = instance() ? instance() : this;
    // split always gives at least one field, so constFirst is defined even for an empty message.
    // For "error#Invalid card number" the fields are "error" and "Invalid card number", and a bare
    // "error" gives empty text.
    const QStringList fields = message.split(QLatin1Char('#'));
    if (fields.constFirst() == QLatin1String("error")) {
        QString text = fields.value(1);
        // The match ignores case: "INVALID CARD NUMBER" is replaced too.
        if (text.toLower().contains(QLatin1String("invalid card number")))
            text = QString::fromUtf8(InvalidCardText);
        PropertiesManager *properties = cm->propertiesManager();
        FrontEnd::call(properties ? properties->mainData() : nullptr, Fn::hideLoaders);
        FrontEnd::call(properties ? properties->mainWindow() : nullptr, Fn::showError, {text});
        return;
    }
    // For example "ok#x#12" has three fields and is ignored, while "ok#x#12#Visa" saves id "12"
    // with name "Visa". Fields after the fourth are ignored.
    if (fields.size() < 4) {
        // Saving would record a card without id or name.
        qCWarning(lcBridge) << "card registration: incomplete answer ignored";
        return;
    }
    cm->saveCardInfo(fields.at(2), fields.at(3));
}
