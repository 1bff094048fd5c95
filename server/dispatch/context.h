#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <stdexcept>

class Database;

struct ServerConfig
{
    QString secret;                        // the shared "secret" form item clients must send
    QString uploadDir;                     // where uploaded pictures are written
    QString publicUrl;                     // base URL of this server, for links in answers
    qint64 tokenLifetime = 30 * 24 * 3600; // seconds
};

// The signed-in account a request acts for (empty for the open requests).
struct Account
{
    qint64 id = 0;
    QString kind; // "driver" or "customer"
    qint64 groupId = 0;
    QString token;
    bool isDriver() const { return kind == QLatin1String("driver"); }
};

// An answer the client should show as an error, thrown from deep inside a
// handler (bad field, unknown id). The dispatcher turns it into an envelope.
class ClientError : public std::runtime_error
{
public:
    explicit ClientError(const QString &message, QString status = QStringLiteral("400"))
        : std::runtime_error(message.toStdString()), m_message(message), m_status(std::move(status))
    {}
    const QString &message() const { return m_message; }
    const QString &status() const { return m_status; }

private:
    QString m_message;
    QString m_status;
};

struct Context
{
    const Database &db;
    const ServerConfig &config;
    QHash<QString, QString> form;
    Account account;
    QDateTime now;

    bool has(const QString &name) const { return form.contains(name); }
    QString text(const QString &name, const QString &fallback = QString()) const
    {
        return form.value(name, fallback);
    }
    // A field that must be present and not blank.
    QString required(const QString &name) const;
    // A whole number field; missing or malformed throws a ClientError.
    qint64 id(const QString &name) const;
    qint64 integer(const QString &name, qint64 fallback) const;
    // rows and page of a list request: LIMIT and OFFSET.
    QPair<int, int> paging(int defaultRows = 20, int maxRows = 100) const;

    qint64 driverId() const { return account.id; }
    qint64 groupId() const { return account.groupId; }
    QString stamp() const; // "yyyy-MM-dd HH:mm:ss" of now
};

namespace Reply {
QJsonObject ok(const QJsonValue &data = QJsonValue(QJsonObject()),
               const QString &message = QString());
QJsonObject error(const QString &message, const QString &status = QStringLiteral("400"));
} // namespace Reply

using Handler = std::function<QJsonObject(Context &)>;

enum class Access { Open, Driver, Customer, Any };

struct Route
{
    Handler handler;
    Access access;
};

using Routes = QHash<QString, Route>;
