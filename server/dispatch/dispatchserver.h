#pragma once

#include "context.h"

#include <QJsonObject>

#include <memory>

class Database;
namespace httplib {
class Server;
}

// The HTTP side: two POST entry points, the envelope rules (secret, token,
// known request name, size limit), and the few GET pages the answers link to
// (uploaded pictures, call recordings, the captcha, the card-authentication
// pages).
class DispatchServer
{
public:
    static constexpr size_t MaxBodyBytes = 8 * 1024 * 1024;

    DispatchServer(const Database &db, ServerConfig config);
    ~DispatchServer();

    // Binds to host:port (port 0 picks a free one); returns the port or -1.
    int bind(const QString &host, int port);
    void run(); // serves until stop()
    void stop();
    void setPublicUrl(const QString &url) { m_config.publicUrl = url; }

    // One request through the envelope rules; the HTTP handlers call this.
    QJsonObject handle(const QHash<QString, QString> &form, const QString &authorization,
                       bool customerEndpoint) const;

private:
    void installRoutes();
    bool authenticate(Context &c, Access access, const QString &authorization,
                      QJsonObject &refusal) const;

    const Database &m_db;
    ServerConfig m_config;
    Routes m_driverRoutes;
    Routes m_customerRoutes;
    std::unique_ptr<httplib::Server> m_http;
    int m_listenSocket = -1;
};
