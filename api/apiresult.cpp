/*
 * Classifies a parsed server answer, relays it to the front end through FrontEnd calls on mainData
 * and mainWindow, and returns whether the caller may go on using it. check() tests the answer in a
 * fixed order: an empty object, then a synthetic "custom" marker, then a numeric "status", and
 * last the "error" and "success" blocks. Most user-visible events are raised only while
 * applicationActive() is true. That function reads a replaceable source under a mutex, because
 * check() runs on worker threads. objectFromString() and arrayFromString() log bad input and
 * return a fallback value instead of failing.
 */
#include "api/apiresult.h"

#include "core/frontend.h"
#include "core/logging.h"
#include "core/redact.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QMutex>

namespace {

// Guards activeSource, which setActiveSource() may replace while workers read it in
// applicationActive().
QMutex sourceMutex;
ApiResult::ActiveSource activeSource;

// A key counts only when it exists and is not JSON null, so {"status": null} behaves like a
// missing status.
bool present(const QJsonObject &json, const QString &key)
{
    const auto it = json.constFind(key);
    return it != json.constEnd() && !it->isNull();
}

// A missing key and a non-string value both read as an empty string.
QString text(const QJsonObject &json, const char *key)
{
    return json.value(QLatin1String(key)).toString();
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// "errors"[0] with its message and optional action, for both failures and successes.
void raiseServerMessage(const QJsonObject &json, QObject *mainData, const char *event)
{
    // Only the first entry of "errors" is used; a missing or empty array yields an empty object,
    // so the message passed on is empty and no action follows.
    const QJsonObject first = json.value(QLatin1String("errors")).toArray().at(0).toObject();
    qCDebug(lcApi) << first.value(QLatin1String("message")).toString();
    FrontEnd::call(mainData, event, {text(first, "message")});
    if (first.contains(QLatin1String("action")))
        FrontEnd::call(mainData, Fn::actionFromServer, {text(first, "action")});
}

} // namespace

void ApiResult::setActiveSource(ActiveSource source)
{
    QMutexLocker lock(&sourceMutex);
    activeSource = std::move(source);
}

bool ApiResult::applicationActive()
{
    {
        QMutexLocker lock(&sourceMutex);
        // The lock stays held while the replacement source runs, so that source must not call
        // setActiveSource(); an empty function falls through to the GUI application's state.
        if (activeSource)
            return activeSource();
    }
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool ApiResult::check(const QJsonObject &json, QObject *mainData, QObject *mainWindow)
{
    // Every answer, even a failed one, first reports connectivity as fine; only the NETWORKTIMEOUT
    // branch below reports a failure afterwards.
    FrontEnd::call(mainData, Fn::connectivityOk);
    qCDebug(lcApi).noquote() << Redact::logText(json);

    if (json.isEmpty()) {
        if (applicationActive())
            FrontEnd::call(mainData, Fn::internalServerError);
        return false;
    }

    if (present(json, QStringLiteral("custom"))) {
        const QString custom = text(json, "custom");
        // CANCEL and INVALIDJSON pass as usable answers without any event; any other custom value
        // except NETWORKTIMEOUT becomes an internal server error.
        if (custom == QLatin1String("CANCEL") || custom == QLatin1String("INVALIDJSON"))
            return true;
        if (custom == QLatin1String("NETWORKTIMEOUT")) {
            FrontEnd::call(mainData, Fn::connectivityFailure, {text(json, "det")});
            // The sent form, which HTTP::post() puts under "request" in every answer, goes back to
            // the front end as compact JSON so it can undo the change it made.
            FrontEnd::call(mainData, Fn::revertChangeFromRequest,
                           {compact(json.value(QLatin1String("request")).toObject())});
            return false;
        }
        FrontEnd::call(mainData, Fn::internalServerError);
        return false;
    }

    if (!present(json, QStringLiteral("status")))
        return true;

    const QString status = text(json, "status");
    bool isNumber = false;
    // Only whether the status parses as a base-10 integer matters here. "404" takes the failure
    // branch, while "ok" is not a number and continues as if the request had succeeded.
    status.toLongLong(&isNumber, 10);
    const bool active = applicationActive();
    if (status != QLatin1String("200") && isNumber) {
        // A 201 fails silently, skipping the 402, message and 401 handling.
        if (status == QLatin1String("201"))
            return false;
        // A 402 stores "url" in url3DS and emits load3ds, then still reaches the message and 401
        // checks.
        if (status == QLatin1String("402")) {
            FrontEnd::setProperty(mainData, "url3DS", text(json, "url"));
            FrontEnd::call(mainData, Fn::emitEvent, {QStringLiteral("load3ds")});
        }
        if (present(json, QStringLiteral("message")) && active)
            FrontEnd::call(mainWindow, Fn::showError, {text(json, "message")});
        // The logout sequence is keyed on "statusrequest", not on "status", and runs only while
        // the application is active.
        if (text(json, "statusrequest") == QLatin1String("401") && active) {
            FrontEnd::call(mainData, Fn::hideLoaders);
            FrontEnd::call(mainData, Fn::logout);
            FrontEnd::call(
                mainWindow, Fn::changePage,
                {QStringLiteral("Login"), QStringLiteral("true"), QStringLiteral("undefined")});
        }
        return false;
    }

    const QString message = text(json, "message");
    // Success text shows only for exactly "200"; a non-numeric status skips it but still reaches
    // the error and success checks.
    if (status == QLatin1String("200") && !message.isEmpty() && active)
        FrontEnd::call(mainWindow, Fn::showSuccess, {message});

    // "error" wins over "success": an answer holding both raises only the error and fails.
    if (present(json, QStringLiteral("error"))) {
        if (active)
            raiseServerMessage(json, mainData, Fn::errorFromServer);
        return false;
    }
    if (present(json, QStringLiteral("success")) && active)
        raiseServerMessage(json, mainData, Fn::successFromServer);
    return true;
}

QJsonObject ApiResult::objectFromString(const QString &in)
{
    const QJsonDocument doc = QJsonDocument::fromJson(in.toUtf8());
    if (doc.isNull()) {
        qCDebug(lcApi).noquote().nospace() << "Invalid JSON...\n" << Redact::rawText(in);
        // Invalid text and a document that is not an object give the same {"errorcustom": true},
        // so callers cannot tell the two apart.
        return QJsonObject{{QStringLiteral("errorcustom"), true}};
    }
    if (!doc.isObject()) {
        qCDebug(lcApi) << "Docmuent is not an object";
        return QJsonObject{{QStringLiteral("errorcustom"), true}};
    }
    return doc.object();
}

QJsonArray ApiResult::arrayFromString(const QString &in)
{
    const QJsonDocument doc = QJsonDocument::fromJson(in.toUtf8());
    if (doc.isNull()) {
        qCDebug(lcApi).noquote().nospace() << "Invalid JSON...\n" << Redact::rawText(in);
        // Invalid text and a document that is not an array both give an empty array, the same as a
        // valid "[]".
        return {};
    }
    if (!doc.isArray()) {
        qCDebug(lcApi) << "Docmuent is not an object";
        return {};
    }
    return doc.array();
}
