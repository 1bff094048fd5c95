#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class LoginThrottle;

class Database;

struct ServerConfig
{
    QString secret;                        // the shared "secret" form item clients must send
    QString uploadDir;                     // where uploaded pictures are written
    QString publicUrl;                     // base URL of this server, for links in answers
    qint64 tokenLifetime = 30 * 24 * 3600; // seconds
    QByteArray recordingKey;               // makes call recordings' addresses unguessable
    // Slow and greedy clients: a request's headers and its body must each
    // arrive whole within these times, and one address holds at most so many
    // connections at once.
    int headerTimeoutMs = 10000;
    int bodyTimeoutMs = 30000;
    int connectionsPerAddress = 64;
    int httpThreads = 4;
    // Wrong passwords: after loginAttempts failures within loginWindow
    // seconds, a phone number (or an address) is refused until the window
    // has passed.
    int loginAttempts = 10;
    int loginWindow = 300;
    std::shared_ptr<LoginThrottle> phoneThrottle;   // made by the server from the two above
    std::shared_ptr<LoginThrottle> addressThrottle; // three times as many tries per address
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

// Who may call a request.
enum class Access { Open, Driver, Customer, Any };

// What a request may touch. Handlers read orders through Rules::order, which
// applies the request's reach; the other reaches say which rows the
// handler's queries are bound to (docs/server.md has the whole table).
enum class Reach {
    Nothing,     // open requests and fixed reference data
    Own,         // the caller's own account and the rows it owns
    Group,       // rows of the caller's group (clients, calls, addresses, lists)
    Partners,    // the own group, its overflow group and accepted partners
    OrderSee,    // an order of the group, held by the caller, or sent to the caller's group
                 // as overflow
    OrderTake,   // as OrderSee: the overflow group may take (or refuse) an order sent to it
    OrderHold,   // only the driver who holds the order
    OrderManage, // the holder; an unassigned order: any driver of the order's own group
    OrderCancel, // as OrderManage, but an unassigned customer booking stays the customer's
    Booking,     // the signed-in customer's own booking
};

struct Rule
{
    Access access = Access::Open;
    Reach reach = Reach::Nothing;
};

struct Context
{
    const Database &db;
    const ServerConfig &config;
    QHash<QString, QString> form;
    Account account;
    QDateTime now;
    Rule rule;             // of the request being answered
    QString clientAddress; // the peer's IP address, for throttling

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
    // A latitude (limit 90) or longitude (limit 180) in plain decimal text,
    // returned as sent; a missing, malformed or out-of-range value throws
    // a ClientError. With `optional`, an absent or empty field gives "".
    QString coordinate(const QString &name, double limit, bool optional = false) const;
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

struct Route
{
    Handler handler;
    Rule rule;
};

using Routes = QHash<QString, Route>;
