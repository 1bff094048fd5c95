/*
 * Masks the value of every secret key, at any depth, in request maps and JSON answers, and
 * shortens texts for the debug log. Redact::map and Redact::json walk their input through helpers
 * that descend into nested maps, objects and lists, matching secret keys by exact, case-sensitive
 * name. logText uses a similar walk that also keeps only the first few items of each list, then
 * serializes compactly and cuts the text to a character limit.
 */
#include "core/redact.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace {

// A function-local static, built once on first use and initialized thread-safely, so callers on
// any thread share one set.
const QSet<QString> &secretKeys()
{
    static const QSet<QString> keys = {
        // passwords
        QStringLiteral("password"), QStringLiteral("password_confirm"), QStringLiteral("pass"),
        QStringLiteral("vitale_pass"), QStringLiteral("ameliePro_pass"),
        QStringLiteral("smartvitale_password"), QStringLiteral("user_password"),
        // tokens and keys
        QStringLiteral("token"), QStringLiteral("Authorization"), QStringLiteral("secret"),
        QStringLiteral("api_secret"), QStringLiteral("api_key"), QStringLiteral("tokenpush"),
        // keys that the session answer hands the front end: the registry key that
        // signs every position datagram, and the geocoding and map services' keys
        QStringLiteral("lepttaxi_apiKey"), QStringLiteral("google_key"),
        QStringLiteral("mapbox_key"),
        // card data
        QStringLiteral("cardNumber"), QStringLiteral("cardExpirationDate"),
        QStringLiteral("cardCvx"),
        // health-card credentials
        QStringLiteral("vitale_login"), QStringLiteral("smartvitale_login"),
        QStringLiteral("ameliePro_login")};
    return keys;
}

// Declared ahead because redactArray and redactValue call each other.
QJsonValue redactValue(const QJsonValue &value);

// Maps inside lists are request rows too: they are redacted like the form.
QVariant redactVariant(const QVariant &value)
{
    if (value.type() == QVariant::Map)
        return Redact::map(value.toMap());
    if (value.type() == QVariant::List) {
        QVariantList out;
        for (const QVariant &item : value.toList())
            out.append(redactVariant(item));
        return out;
    }
    // Only maps and lists are descended into; every other variant type is returned as it is.
    return value;
}

QJsonArray redactArray(const QJsonArray &array)
{
    QJsonArray out;
    for (const QJsonValue &v : array)
        out.append(redactValue(v));
    return out;
}

QJsonValue redactValue(const QJsonValue &value)
{
    if (value.isObject())
        return Redact::json(value.toObject());
    if (value.isArray())
        return redactArray(value.toArray());
    // Strings, numbers, booleans and null are kept; only objects and arrays are walked further.
    return value;
}

} // namespace

bool Redact::isSecretKey(const QString &key)
{
    return secretKeys().contains(key);
}

QVariantMap Redact::map(const QVariantMap &values)
{
    QVariantMap out;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A secret key's value is masked whatever its type, so a nested map or list under such a
        // key is replaced whole rather than walked.
        if (isSecretKey(it.key()))
            out.insert(it.key(), QString::fromLatin1(Mask));
        else
            out.insert(it.key(), redactVariant(it.value()));
    }
    return out;
}

QJsonObject Redact::json(const QJsonObject &values)
{
    QJsonObject out;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (isSecretKey(it.key()))
            out.insert(it.key(), QString::fromLatin1(Mask));
        else
            out.insert(it.key(), redactValue(it.value()));
    }
    return out;
}

QString Redact::cut(const QString &text, int maxChars)
{
    // For example, with maxChars 2000 a 5000-character text becomes its first 2000 characters
    // followed by "… (5000 characters)", the count being the full length.
    if (text.size() <= maxChars)
        return text;
    return text.left(maxChars) + QStringLiteral("… (%1 characters)").arg(text.size());
}

namespace {

// At most this many items of each list are logged, at every nesting level.
constexpr int LoggedItems = 5;

// Redacted, and long lists keep their first items only: the log shows their
// shape, and a large answer costs the worker no more to log than a small one.
QJsonValue brief(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QJsonObject out;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            out.insert(it.key(), Redact::isSecretKey(it.key())
                                     ? QJsonValue(QString::fromLatin1(Redact::Mask))
                                     : brief(it.value()));
        }
        return out;
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        QJsonArray out;
        // A list of 12 rows logs its first 5, each shortened in turn, then the string "… (12
        // items)"; a list of 5 or fewer is kept whole with no marker.
        for (int i = 0; i < array.size() && i < LoggedItems; ++i)
            out.append(brief(array.at(i)));
        if (array.size() > LoggedItems)
            out.append(QStringLiteral("… (%1 items)").arg(array.size()));
        return out;
    }
    return value;
}

} // namespace

QString Redact::logText(const QJsonObject &values, int maxChars)
{
    // The cut comes after serialization, so it can fall inside a value and the logged text is then
    // no longer valid JSON.
    const QJsonObject shown = brief(values).toObject();
    return cut(QString::fromUtf8(QJsonDocument(shown).toJson(QJsonDocument::Compact)), maxChars);
}
