#pragma once

#include <QJsonObject>
#include <QThread>
#include <QVariantMap>

// The one way native code talks to the API server: a synchronous form POST on
// the calling worker thread that always yields a JSON object. Failed transfers
// and bodies that are not a JSON object become small synthetic answers
// ("custom": "NETWORKTIMEOUT" / "INVALIDJSON", "error": "INVALIDFORM"), and
// every answer carries the sent form under "request". Never call it on the
// main thread: it blocks for up to the time limit.
//
// The object is never started as a thread; a worker makes one per request.
class HTTP : public QThread
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr char CustomerPath[] = "/index_users.php";

    explicit HTTP(int timeoutMs = DefaultTimeoutMs);

    // Posts `data` to the base URL (or `baseUrl` when given), under
    // "/index_users.php" when the form holds "isuser", followed by `path`.
    QJsonObject request(QVariantMap data, QString path = QString(), QString baseUrl = QString());

    static QJsonObject parseAnswer(const QString &text);

    // The form body: every name and value percent-encoded, the fields in key
    // order, then "source" and "secret".
    static QByteArray encodeForm(const QVariantMap &data, const QString &secret);

    // The answer that stands for a transfer that did not complete.
    static QJsonObject networkFailure(const QString &errorText);

private:
    QJsonObject post(const QVariantMap &data, const QString &path, const QString &baseUrl);

    QString m_baseUrl;
    int m_timeoutMs;
};
