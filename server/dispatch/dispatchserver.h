#pragma once

#include "context.h"

#include <QByteArray>
#include <QJsonObject>

#include <functional>
#include <memory>

class Database;
class HttpFront;

// What the HTTP side sends back for one exchange.
struct HttpAnswer
{
    int status = 200;
    QByteArray body;
    QByteArray type = "application/json; charset=utf-8";
};

// The envelope rules (secret, control characters, known request name,
// token, access rule) in front of the handlers, and the few GET pages the
// answers link to (uploaded pictures, call recordings, the captcha, the
// card-authentication pages). HttpFront carries the exchanges.
class DispatchServer
{
public:
    static constexpr size_t MaxBodyBytes = 8 * 1024 * 1024;

    DispatchServer(const Database &db, ServerConfig config);
    ~DispatchServer();

    // Binds to host:port (port 0 picks a free one); returns the port or -1.
    int bind(const QString &host, int port);
    void run();  // serves until stop()
    void stop(); // safe from a signal handler
    void setPublicUrl(const QString &url) { m_config.publicUrl = url; }

    // One request through the envelope rules.
    QJsonObject handle(const QHash<QString, QString> &form, const QString &authorization,
                       bool customerEndpoint) const;
    QJsonObject handle(const QHash<QString, QString> &form, const QString &authorization,
                       const QString &clientAddress, bool customerEndpoint) const;

    // One whole POST body (or the fact that it was too large).
    HttpAnswer post(const QByteArray &body, bool tooLarge, const QString &authorization,
                    const QString &clientAddress, bool customerEndpoint) const;
    // A GET page; `param` reads the query string.
    HttpAnswer get(const QString &path, const std::function<QString(const char *)> &param) const;

    // The recording's address for a call: unguessable without the server's key.
    static QString recordingName(const ServerConfig &config, qint64 callId);

private:
    bool authenticate(Context &c, Access access, const QString &authorization,
                      QJsonObject &refusal) const;
    HttpAnswer validateCard(const QString &ref, bool accepted) const;

    const Database &m_db;
    ServerConfig m_config;
    Routes m_driverRoutes;
    Routes m_customerRoutes;
    std::unique_ptr<HttpFront> m_http;
};
