#include "dispatchserver.h"

#include "database.h"
#include "form.h"
#include "handlers.h"
#include "inputrules.h"
#include "media.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextStream>

#include <httplib.h>

#include <cstdio>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace {

constexpr char JsonType[] = "application/json; charset=utf-8";

// One line per request; never a field value (passwords, tokens, cards).
// When the log is a pipe, a reader that stops reading must not stall the
// server: lines that do not fit are dropped.
void log(const QString &line)
{
    static std::mutex lock;
    static const bool pipe = [] {
        struct stat info;
        if (::fstat(STDOUT_FILENO, &info) != 0 || !S_ISFIFO(info.st_mode))
            return false;
        std::fflush(stdout);
        ::fcntl(STDOUT_FILENO, F_SETFL, ::fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
        return true;
    }();
    const QByteArray bytes = line.toUtf8() + '\n';
    std::lock_guard<std::mutex> guard(lock);
    if (!pipe) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        return;
    }
    const ssize_t written = ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
    Q_UNUSED(written) // a full pipe drops the line
}

bool sameText(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    unsigned char diff = x.size() == y.size() ? 0 : 1;
    for (int i = 0; i < qMin(x.size(), y.size()); ++i)
        diff |= static_cast<unsigned char>(x.at(i) ^ y.at(i));
    return diff == 0;
}

void sendJson(httplib::Response &res, const QJsonObject &body, int httpStatus = 200)
{
    res.status = httpStatus;
    res.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), JsonType);
}

} // namespace

DispatchServer::DispatchServer(const Database &db, ServerConfig config)
    : m_db(db), m_config(std::move(config)), m_http(std::make_unique<httplib::Server>())
{
    Handlers::addAccount(m_driverRoutes, m_customerRoutes);
    Handlers::addDriver(m_driverRoutes);
    Handlers::addOrders(m_driverRoutes);
    Handlers::addCalls(m_driverRoutes);
    Handlers::addMessages(m_driverRoutes);
    Handlers::addClients(m_driverRoutes);
    Handlers::addInvoicing(m_driverRoutes);
    Handlers::addCustomer(m_customerRoutes);
    installRoutes();
}

DispatchServer::~DispatchServer() = default;

int DispatchServer::bind(const QString &host, int port)
{
    const std::string h = host.toStdString();
    const int bound =
        port == 0 ? m_http->bind_to_any_port(h) : (m_http->bind_to_port(h, port) ? port : -1);
    // The library listens with a backlog of 5; fifty clients connecting at
    // once would see refused or retried connections. Linux lets a listening
    // socket's backlog be raised by listening again.
    if (bound > 0 && m_listenSocket >= 0)
        ::listen(m_listenSocket, SOMAXCONN);
    return bound;
}

void DispatchServer::run()
{
    m_http->listen_after_bind();
}

void DispatchServer::stop()
{
    m_http->stop();
}

bool DispatchServer::authenticate(Context &c, Access access, const QString &authorization,
                                  QJsonObject &refusal) const
{
    if (access == Access::Open)
        return true;
    QString bare = authorization.trimmed();
    if (bare.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive))
        bare = bare.mid(7).trimmed();
    const QString token = bare;
    const QJsonObject session =
        !token.isEmpty() && token.size() <= 128
            ? m_db.row(QStringLiteral(
                           "SELECT s.account_id, s.expires_at, a.kind, a.group_id FROM sessions s "
                           "JOIN accounts a ON a.id = s.account_id WHERE s.token = ?"),
                       {token})
            : QJsonObject();
    if (session.isEmpty() || session.value(QLatin1String("expires_at")).toString().toLongLong() <=
                                 c.now.toSecsSinceEpoch()) {
        refusal = Reply::error(QStringLiteral("Votre session a expiré, merci de vous reconnecter."),
                               QStringLiteral("401"));
        refusal.insert(QStringLiteral("statusrequest"), QStringLiteral("401"));
        return false;
    }
    c.account.id = session.value(QLatin1String("account_id")).toString().toLongLong();
    c.account.kind = session.value(QLatin1String("kind")).toString();
    c.account.groupId = session.value(QLatin1String("group_id")).toString().toLongLong();
    c.account.token = token;
    const bool wanted = access == Access::Any ||
                        (access == Access::Driver && c.account.isDriver()) ||
                        (access == Access::Customer && !c.account.isDriver());
    // The ids a request names must be the signed-in account's own.
    const QString ownKey =
        c.account.isDriver() ? QStringLiteral("driver_id") : QStringLiteral("user_id");
    const QString named = c.form.value(ownKey).trimmed();
    if (!wanted || (!named.isEmpty() && named != QString::number(c.account.id))) {
        refusal = Reply::error(QStringLiteral("Accès refusé."), QStringLiteral("403"));
        return false;
    }
    return true;
}

QJsonObject DispatchServer::handle(const QHash<QString, QString> &form,
                                   const QString &authorization, bool customerEndpoint) const
{
    Context c{m_db, m_config, form, Account(), QDateTime::currentDateTime(), Rule()};
    if (!sameText(form.value(QStringLiteral("secret")), m_config.secret))
        return Reply::error(QStringLiteral("Application non autorisée."), QStringLiteral("403"));
    const QString controlled = InputRules::fieldWithControlCharacter(form);
    if (!controlled.isNull()) {
        QString shown = controlled.left(64);
        for (QChar &ch : shown)
            if (!ch.isPrint())
                ch = QLatin1Char('?');
        return Reply::error(
            QStringLiteral("Caractère de contrôle interdit dans le champ « %1 ».").arg(shown));
    }
    const QString p = form.value(QStringLiteral("p"));
    if (p.isEmpty()) {
        // The client's registration follow-up carries no request name: it
        // did not go through, and there is nothing to show.
        return QJsonObject{{QStringLiteral("status"), QStringLiteral("201")}};
    }
    const Routes &routes = customerEndpoint ? m_customerRoutes : m_driverRoutes;
    const auto route = routes.constFind(p);
    if (route == routes.constEnd()) {
        return Reply::error(QStringLiteral("Requête inconnue : « %1 ».").arg(p.left(64)),
                            QStringLiteral("404"));
    }
    QJsonObject refusal;
    c.rule = route->rule;
    if (!authenticate(c, route->rule.access, authorization, refusal))
        return refusal;
    try {
        return route->handler(c);
    } catch (const ClientError &e) {
        return Reply::error(e.message(), e.status());
    } catch (const std::exception &e) {
        log(QStringLiteral("internal error in %1: %2").arg(p, QString::fromUtf8(e.what())));
        return Reply::error(QStringLiteral("Erreur interne du serveur."), QStringLiteral("500"));
    }
}

void DispatchServer::installRoutes()
{
    m_http->set_tcp_nodelay(true);
    // One exchange per connection, as the client makes: a kept-alive idle
    // connection would hold one of the pool's threads.
    m_http->set_keep_alive_max_count(1);
    m_http->new_task_queue = [] { return new httplib::ThreadPool(16); };
    m_http->set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        m_listenSocket = socket;
    });

    const auto post = [this](bool customer) {
        return [this, customer](const httplib::Request &req, httplib::Response &res,
                                const httplib::ContentReader &reader) {
            QElapsedTimer timer;
            timer.start();
            std::string body;
            bool tooLarge = false;
            size_t received = 0;
            reader([&](const char *data, size_t length) {
                received += length;
                if (received > MaxBodyBytes)
                    tooLarge = true;
                else
                    body.append(data, length);
                // An oversized body is read to its end (up to a bound) and
                // dropped: closing while the client still sends would reset
                // the connection and lose the answer.
                return received <= MaxBodyBytes * 8;
            });
            if (tooLarge) {
                body.clear();
                sendJson(res,
                         Reply::error(QStringLiteral("Requête trop volumineuse."),
                                      QStringLiteral("413")),
                         413);
                log(QStringLiteral("POST refused: body over %1 bytes").arg(MaxBodyBytes));
                return;
            }
            const QHash<QString, QString> form = Form::parse(body);
            const QJsonObject answer = handle(
                form, QString::fromStdString(req.get_header_value("Authorization")), customer);
            sendJson(res, answer);
            // The request name is the client's text: printable characters only.
            QString name = form.value(QStringLiteral("p")).left(64);
            for (QChar &ch : name)
                if (!ch.isPrint())
                    ch = QLatin1Char('?');
            log(QStringLiteral("%1 %2 -> %3 (%4 ms)")
                    .arg(customer ? QStringLiteral("customer") : QStringLiteral("driver"), name,
                         answer.value(QLatin1String("status")).toString(QStringLiteral("-")))
                    .arg(timer.elapsed()));
        };
    };
    m_http->Post("/", post(false));
    m_http->Post("/index_users.php", post(true));

    m_http->Get("/", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("korrivanto-dispatch\n", "text/plain; charset=utf-8");
    });

    m_http->Get(R"(/uploads/([0-9a-f]{32}\.png))", [this](const httplib::Request &req,
                                                          httplib::Response &res) {
        QFile file(QDir(m_config.uploadDir).filePath(QString::fromStdString(req.matches[1])));
        if (!file.open(QIODevice::ReadOnly)) {
            res.status = 404;
            return;
        }
        const QByteArray bytes = file.readAll();
        res.set_content(bytes.constData(), size_t(bytes.size()), "image/png");
    });

    m_http->Get(R"(/audio/call-(\d{1,12})\.wav)",
                [](const httplib::Request &req, httplib::Response &res) {
                    const QByteArray wav =
                        Media::callRecording(QString::fromStdString(req.matches[1]).toLongLong());
                    res.set_content(wav.constData(), size_t(wav.size()), "audio/wav");
                });

    m_http->Get(R"(/captcha/([0-9a-f]{32})\.svg)",
                [this](const httplib::Request &req, httplib::Response &res) {
                    const QString answer =
                        m_db.value(QStringLiteral("SELECT answer FROM captchas WHERE name = ?"),
                                   {QString::fromStdString(req.matches[1])});
                    if (answer.isEmpty()) {
                        res.status = 404;
                        return;
                    }
                    const QByteArray svg = Media::captchaSvg(answer);
                    res.set_content(svg.constData(), size_t(svg.size()), "image/svg+xml");
                });

    m_http->Get(R"(/3ds/([0-9a-f]{32}))", [this](const httplib::Request &req,
                                                 httplib::Response &res) {
        const QJsonObject tx =
            m_db.row(QStringLiteral("SELECT amount FROM card_transactions WHERE ref = ?"),
                     {QString::fromStdString(req.matches[1])});
        if (tx.isEmpty()) {
            res.status = 404;
            return;
        }
        const QByteArray page = Media::authenticationPage(
            QString::fromStdString(req.matches[1]), tx.value(QLatin1String("amount")).toString());
        res.set_content(page.constData(), size_t(page.size()), "text/html; charset=utf-8");
    });

    m_http->Get("/validate_3DS", [this](const httplib::Request &req, httplib::Response &res) {
        static const QRegularExpression refPattern(QStringLiteral("^[0-9a-f]{32}$"));
        const QString ref = QString::fromStdString(req.get_param_value("ref"));
        const bool accepted = req.get_param_value("answer") == "accept";
        if (!refPattern.match(ref).hasMatch()) {
            res.status = 404;
            return;
        }
        const bool known = m_db.write([&] {
            const QJsonObject tx = m_db.row(
                QStringLiteral(
                    "SELECT id, kind, user_id, state, info FROM card_transactions WHERE ref = ?"),
                {ref});
            if (tx.isEmpty())
                return false;
            // A decision is final: a second visit shows the first outcome.
            if (tx.value(QLatin1String("state")).toString() == QLatin1String("pending")) {
                const QString state =
                    accepted ? QStringLiteral("accepted") : QStringLiteral("refused");
                m_db.exec(QStringLiteral("UPDATE card_transactions SET state = ? WHERE id = ?"),
                          {state, tx.value(QLatin1String("id")).toString()});
                // The new card replaces the accepted one only once authenticated;
                // a refusal leaves the customer's card as it was.
                const QStringList card = tx.value(QLatin1String("info")).toString().split('|');
                if (accepted && card.size() == 2 &&
                    tx.value(QLatin1String("kind")).toString() ==
                        QLatin1String("card_registration"))
                    m_db.exec(
                        QStringLiteral("INSERT INTO cards (user_id, last4, validity, state) "
                                       "VALUES (?, ?, ?, 'accepted') ON CONFLICT(user_id) "
                                       "DO UPDATE SET last4 = excluded.last4, validity = "
                                       "excluded.validity, state = 'accepted'"),
                        {tx.value(QLatin1String("user_id")).toString(), card.at(0), card.at(1)});
            }
            return true;
        });
        if (!known) {
            res.status = 404;
            return;
        }
        const bool final =
            m_db.value(QStringLiteral("SELECT state FROM card_transactions WHERE ref = ?"),
                       {ref}) == QLatin1String("accepted");
        const QByteArray page = Media::validationPage(ref, final);
        res.set_content(page.constData(), size_t(page.size()), "text/html; charset=utf-8");
    });
}
