/*
 * Sends one form-encoded POST to the API server and blocks the calling thread on a local event
 * loop until the reply ends or ReplyTimeout aborts it. request() wraps post() so that any
 * exception becomes an INVALIDFORM error answer. post() builds the URL, reads the token and app
 * version from the settings for headers, and encodes the form with source and secret appended. A
 * failed transfer becomes a NETWORKTIMEOUT answer; otherwise the body is parsed into an object,
 * and the sent form is attached under "request".
 */
#include "api/http.h"

#include "api/replytimeout.h"
#include "core/appconfig.h"
#include "core/logging.h"
#include "core/redact.h"
#include "core/settingsstore.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <exception>

namespace {

constexpr char UserAgent[] = "_Korrivanto-API-v2.0_";

// This is the same marker that ApiResult::check() accepts as a usable answer without raising any
// event.
QJsonObject invalidJson()
{
    return QJsonObject{{QStringLiteral("custom"), QStringLiteral("INVALIDJSON")}};
}

QJsonObject parseBytes(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (doc.isNull()) {
        qCDebug(lcApi).noquote().nospace() << "Invalid JSON...\n"
                                           << Redact::rawText(QString::fromUtf8(bytes));
        return invalidJson();
    }
    if (!doc.isObject()) {
        qCDebug(lcApi) << "Docmuent is not an object";
        return invalidJson();
    }
    QJsonObject answer = doc.object();
    qCDebug(lcApi).noquote() << Redact::logText(answer);
    return answer;
}

// '&' is added only before the second and later pairs. For {"p":"login"} the body starts
// "p=login&source=app&secret=" followed by the encoded secret.
void appendItem(QByteArray &body, const QString &name, const QString &value)
{
    if (!body.isEmpty())
        body += '&';
    body += QUrl::toPercentEncoding(name);
    body += '=';
    body += QUrl::toPercentEncoding(value);
}

// A null value would drop the header; an empty one is still sent.
QByteArray headerValue(const QString &text)
{
    const QByteArray value = text.toUtf8();
    return value.isNull() ? QByteArray("") : value;
}

// Codes 1 to 105 count as a failed transfer; 0 and any other code have their body parsed. An abort
// by ReplyTimeout ends with OperationCanceledError, which lies inside this range, so a time-out
// becomes a NETWORKTIMEOUT answer.
bool isConnectionError(QNetworkReply::NetworkError code)
{
    return code >= 1 && code <= 105;
}

} // namespace

// The base URL is read once, at construction, so a later configuration change reaches only objects
// made afterwards.
HTTP::HTTP(int timeoutMs) : m_baseUrl(AppConfig::apiBaseUrl()), m_timeoutMs(timeoutMs) {}

QJsonObject HTTP::parseAnswer(const QString &text)
{
    return parseBytes(text.toUtf8());
}

// Form fields named "source" or "secret" are not replaced: they are sent as well, before the
// appended pairs.
QByteArray HTTP::encodeForm(const QVariantMap &data, const QString &secret)
{
    QByteArray body;
    for (auto it = data.cbegin(); it != data.cend(); ++it)
        appendItem(body, it.key(), it.value().toString());
    appendItem(body, QStringLiteral("source"), QStringLiteral("app"));
    appendItem(body, QStringLiteral("secret"), secret);
    return body;
}

QJsonObject HTTP::networkFailure(const QString &errorText)
{
    return QJsonObject{{QStringLiteral("custom"), QStringLiteral("NETWORKTIMEOUT")},
                       {QStringLiteral("det"), errorText}};
}

QJsonObject HTTP::request(QVariantMap data, QString path, QString baseUrl)
{
    try {
        return post(data, path, baseUrl);
    } catch (const std::exception &e) {
        qCDebug(lcApi) << e.what();
    } catch (...) {
        qCDebug(lcApi) << "Unknown exception";
    }
    return QJsonObject{{QStringLiteral("error"), QStringLiteral("INVALIDFORM")}};
}

QJsonObject HTTP::post(const QVariantMap &data, const QString &path, const QString &baseUrl)
{
    QEventLoop loop;
    QNetworkAccessManager manager;
    // Any reply of this manager quits the loop when it finishes; with one request per manager,
    // that is the reply below.
    connect(&manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);

    // With no baseUrl and a form holding "isuser", the URL is m_baseUrl + "/index_users.php" +
    // path; only the key's presence counts, not its value.
    const QString url =
        (baseUrl.isEmpty() ? m_baseUrl : baseUrl) +
        (data.contains(QStringLiteral("isuser")) ? QLatin1String(CustomerPath) : QLatin1String()) +
        path;
    qCDebug(lcApi) << url;
    qCDebug(lcApi) << Redact::map(data);

    QString token;
    QString appVersion;
    {
        // The settings handle lives only in this block, so it is released before the transfer
        // starts.
        const auto settings = SettingsStore::open();
        token = settings->value(SettingsKey::Token, QString()).toString();
        appVersion = settings->value(SettingsKey::AppVersion, QString()).toString();
    }

    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("User-Agent", UserAgent);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Authorization", headerValue(token));
    request.setRawHeader("AppVersion", headerValue(appVersion));

    QNetworkReply *reply = manager.post(request, encodeForm(data, AppConfig::apiSecret()));
    // The guard becomes a child of the reply. When the time limit passes it aborts the reply,
    // which emits finished and ends the loop.
    new ReplyTimeout(reply, m_timeoutMs, ReplyTimeout::Abort);
    // A reply that has already finished would never signal the loop again, so exec() runs only
    // while the reply is running.
    if (reply->isRunning())
        loop.exec();

    const QNetworkReply::NetworkError code = reply->error();
    qCDebug(lcApi) << reply->errorString()
                   << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);

    QJsonObject answer;
    if (isConnectionError(code)) {
        answer = networkFailure(reply->errorString());
        qCDebug(lcApi) << answer;
    } else {
        answer = parseBytes(reply->readAll());
    }
    // Deleting the reply also deletes its ReplyTimeout child.
    delete reply;

    // A "request" key sent by the server is overwritten by the sent form.
    answer.insert(QStringLiteral("request"), QJsonObject::fromVariantMap(data));
    return answer;
}
