/*
 * Answers the dispatch server's HTTP requests. post() parses a form body and passes it to
 * handle(), which checks the shared secret, refuses control characters, looks up the route named
 * by the "p" field among the driver or customer routes, checks the bearer token against the
 * route's access and runs the handler, turning ClientError and other exceptions into error
 * envelopes. get() serves uploaded pictures, call recordings, captchas and the card authentication
 * pages, each matched by a strict path pattern. The constructor sets the recording key and login
 * throttles before routes are registered, and bind() must come before run().
 */
#include "dispatchserver.h"

#include "database.h"
#include "form.h"
#include "handlers.h"
#include "httpfront.h"
#include "inputrules.h"
#include "media.h"
#include "throttle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace {

// One line per request; never a field value (passwords, tokens, cards).
// When the log is a pipe, a reader that stops reading must not stall the
// server: lines that do not fit are dropped.
void log(const QString &line)
{
    // Shared by every HTTP thread, so lines from different requests are never interleaved.
    static std::mutex lock;
    // Decided once, on the first log line: only a FIFO stdout is switched to non-blocking, after
    // flushing what stdio has already buffered.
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
    // A file or terminal gets an ordinary blocking write, flushed at once.
    if (!pipe) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        return;
    }
    // A single write of the whole line, never retried.
    const ssize_t written = ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size()));
    Q_UNUSED(written) // a full pipe drops the line
}

bool sameText(const QString &a, const QString &b)
{
    // Every byte of the shorter text is compared whatever the earlier ones were, so the time taken
    // does not show where a secret first differs; differing lengths set the flag up front.
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    unsigned char diff = x.size() == y.size() ? 0 : 1;
    for (int i = 0; i < qMin(x.size(), y.size()); ++i)
        diff |= static_cast<unsigned char>(x.at(i) ^ y.at(i));
    return diff == 0;
}

HttpAnswer json(const QJsonObject &body, int status = 200)
{
    // Compact JSON with the given HTTP status; in this file only the body-too-large refusal passes
    // anything other than 200.
    return {status, QJsonDocument(body).toJson(QJsonDocument::Compact),
            "application/json; charset=utf-8"};
}

HttpAnswer notFound()
{
    return {404, QByteArray("Not found\n"), "text/plain; charset=utf-8"};
}

// Printable characters only: the request name is the client's text.
QString printable(QString text)
{
    // Replaces each non-printable character, so a request name cannot break a log line or forge a
    // new one.
    for (QChar &ch : text)
        if (!ch.isPrint())
            ch = QLatin1Char('?');
    return text;
}

} // namespace

DispatchServer::DispatchServer(const Database &db, ServerConfig config)
    : m_db(db), m_config(std::move(config))
{
    // Without a configured key each start draws 32 random bytes, so recording addresses from an
    // earlier run no longer match.
    if (m_config.recordingKey.isEmpty()) {
        m_config.recordingKey.resize(32);
        for (char &b : m_config.recordingKey)
            b = char(QRandomGenerator::system()->generate() & 0xff);
    }
    // The window is passed in milliseconds; the address throttle allows three times the attempts,
    // 30 failures per 300 s with the defaults.
    m_config.phoneThrottle =
        std::make_shared<LoginThrottle>(m_config.loginAttempts, m_config.loginWindow * 1000LL);
    m_config.addressThrottle =
        std::make_shared<LoginThrottle>(3 * m_config.loginAttempts, m_config.loginWindow * 1000LL);
    // addAccount registers into both tables; every other group goes into one table only.
    Handlers::addAccount(m_driverRoutes, m_customerRoutes);
    Handlers::addDriver(m_driverRoutes);
    Handlers::addOrders(m_driverRoutes);
    Handlers::addCalls(m_driverRoutes);
    Handlers::addMessages(m_driverRoutes);
    Handlers::addClients(m_driverRoutes);
    Handlers::addInvoicing(m_driverRoutes);
    Handlers::addCustomer(m_customerRoutes);
}

DispatchServer::~DispatchServer() = default;

int DispatchServer::bind(const QString &host, int port)
{
    HttpFront::Limits limits;
    limits.headerTimeoutMs = m_config.headerTimeoutMs;
    limits.bodyTimeoutMs = m_config.bodyTimeoutMs;
    limits.connectionsPerAddress = m_config.connectionsPerAddress;
    limits.threads = m_config.httpThreads;
    limits.maxBodyBytes = MaxBodyBytes;
    // The limits are copied from m_config here, when bind() runs.
    m_http = std::make_unique<HttpFront>(*this, limits);
    return m_http->bind(host, port);
}

void DispatchServer::run()
{
    // run() and stop() do nothing before bind() has made the front end.
    if (m_http)
        m_http->run();
}

void DispatchServer::stop()
{
    if (m_http)
        m_http->stop();
}

QString DispatchServer::recordingName(const ServerConfig &config, qint64 callId)
{
    // HMAC-SHA256 of the decimal id under recordingKey; its first 16 bytes in hex give the 32
    // characters that get() expects, as in call-42-<32 hex digits>.wav.
    const QByteArray mac = QMessageAuthenticationCode::hash(
        QByteArray::number(callId), config.recordingKey, QCryptographicHash::Sha256);
    return QStringLiteral("call-%1-%2.wav")
        .arg(callId)
        .arg(QString::fromLatin1(mac.left(16).toHex()));
}

bool DispatchServer::authenticate(Context &c, Access access, const QString &authorization,
                                  QJsonObject &refusal) const
{
    if (access == Access::Open)
        return true;
    // The "Bearer " prefix is matched in any case; a header without it is taken as the bare token.
    QString bare = authorization.trimmed();
    if (bare.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive))
        bare = bare.mid(7).trimmed();
    const QString token = bare;
    // An empty token or one over 128 characters skips the query and counts as no session.
    const QJsonObject session =
        !token.isEmpty() && token.size() <= 128
            ? m_db.row(QStringLiteral(
                           "SELECT s.account_id, s.expires_at, a.kind, a.group_id FROM sessions s "
                           "JOIN accounts a ON a.id = s.account_id WHERE s.token = ?"),
                       {token})
            : QJsonObject();
    // expires_at is in seconds since the epoch; a session expiring exactly now already counts as
    // expired.
    if (session.isEmpty() || session.value(QLatin1String("expires_at")).toString().toLongLong() <=
                                 c.now.toSecsSinceEpoch()) {
        refusal = Reply::error(QStringLiteral("Votre session a expiré, merci de vous reconnecter."),
                               QStringLiteral("401"));
        // The 401 is given both as status and as statusrequest.
        refusal.insert(QStringLiteral("statusrequest"), QStringLiteral("401"));
        return false;
    }
    c.account.id = session.value(QLatin1String("account_id")).toString().toLongLong();
    c.account.kind = session.value(QLatin1String("kind")).toString();
    c.account.groupId = session.value(QLatin1String("group_id")).toString().toLongLong();
    c.account.token = token;
    // Any kind other than "driver" is treated as a customer.
    const bool wanted = access == Access::Any ||
                        (access == Access::Driver && c.account.isDriver()) ||
                        (access == Access::Customer && !c.account.isDriver());
    // The ids a request names must be the signed-in account's own.
    const QString ownKey =
        c.account.isDriver() ? QStringLiteral("driver_id") : QStringLiteral("user_id");
    const QString named = c.form.value(ownKey).trimmed();
    // A driver signed in as 9 who sends driver_id=7 gets 403; an absent or blank field passes.
    if (!wanted || (!named.isEmpty() && named != QString::number(c.account.id))) {
        refusal = Reply::error(QStringLiteral("Accès refusé."), QStringLiteral("403"));
        return false;
    }
    return true;
}

QJsonObject DispatchServer::handle(const QHash<QString, QString> &form,
                                   const QString &authorization, bool customerEndpoint) const
{
    return handle(form, authorization, QString(), customerEndpoint);
}

QJsonObject DispatchServer::handle(const QHash<QString, QString> &form,
                                   const QString &authorization, const QString &clientAddress,
                                   bool customerEndpoint) const
{
    // now is taken once per request, so the expiry check and stamp() agree within it.
    Context c{m_db, m_config, form, Account(), QDateTime::currentDateTime(), Rule(), clientAddress};
    // Checked first, before the route is known, so every request, open ones included, must carry
    // the secret.
    if (!sameText(form.value(QStringLiteral("secret")), m_config.secret))
        return Reply::error(QStringLiteral("Application non autorisée."), QStringLiteral("403"));
    // A null result means no field holds a control character; otherwise the returned text is cut
    // to 64 characters and made printable before it is shown.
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
    // The same request name may exist in both tables; the endpoint picks the table.
    const Routes &routes = customerEndpoint ? m_customerRoutes : m_driverRoutes;
    const auto route = routes.constFind(p);
    if (route == routes.constEnd()) {
        return Reply::error(QStringLiteral("Requête inconnue : « %1 ».").arg(p.left(64)),
                            QStringLiteral("404"));
    }
    QJsonObject refusal;
    // Set before authenticate() so the handler can read the route's reach from the context.
    c.rule = route->rule;
    if (!authenticate(c, route->rule.access, authorization, refusal))
        return refusal;
    // ClientError is caught before std::exception because it derives from it; a DbError or any
    // other std::exception is logged with the request name and answered as 500 without its
    // message.
    try {
        return route->handler(c);
    } catch (const ClientError &e) {
        return Reply::error(e.message(), e.status());
    } catch (const std::exception &e) {
        log(QStringLiteral("internal error in %1: %2").arg(p, QString::fromUtf8(e.what())));
        return Reply::error(QStringLiteral("Erreur interne du serveur."), QStringLiteral("500"));
    }
}

HttpAnswer DispatchServer::post(const QByteArray &body, bool tooLarge, const QString &authorization,
                                const QString &clientAddress, bool customer) const
{
    QElapsedTimer timer;
    timer.start();
    // An oversized body is refused before parsing, with HTTP status 413 rather than 200.
    if (tooLarge) {
        log(QStringLiteral("POST refused: body over %1 bytes").arg(MaxBodyBytes));
        return json(
            Reply::error(QStringLiteral("Requête trop volumineuse."), QStringLiteral("413")), 413);
    }
    const QHash<QString, QString> form = Form::parse(body.toStdString());
    const QJsonObject answer = handle(form, authorization, clientAddress, customer);
    // Logs the endpoint, the request name and the envelope's status, or "-" when the answer has
    // none, plus the time taken.
    log(QStringLiteral("%1 %2 -> %3 (%4 ms)")
            .arg(customer ? QStringLiteral("customer") : QStringLiteral("driver"),
                 printable(form.value(QStringLiteral("p")).left(64)),
                 answer.value(QLatin1String("status")).toString(QStringLiteral("-")))
            .arg(timer.elapsed()));
    return json(answer);
}

HttpAnswer DispatchServer::get(const QString &path,
                               const std::function<QString(const char *)> &param) const
{
    // Each pattern pins the whole path to fixed digit or hex forms, so no captured part can hold a
    // slash or dots.
    static const QRegularExpression upload(QStringLiteral("^/uploads/([0-9a-f]{32}\\.png)$"));
    static const QRegularExpression recording(
        QStringLiteral("^/audio/call-([0-9]{1,12})-[0-9a-f]{32}\\.wav$"));
    static const QRegularExpression captcha(QStringLiteral("^/captcha/([0-9a-f]{32})\\.svg$"));
    static const QRegularExpression card(QStringLiteral("^/3ds/([0-9a-f]{32})$"));
    static const QRegularExpression refPattern(QStringLiteral("^[0-9a-f]{32}$"));

    if (path == QLatin1String("/"))
        return {200, QByteArray("korrivanto-dispatch\n"), "text/plain; charset=utf-8"};
    QRegularExpressionMatch m;
    if ((m = upload.match(path)).hasMatch()) {
        // The captured name is 32 hex digits plus ".png", so the file read stays inside uploadDir.
        QFile file(QDir(m_config.uploadDir).filePath(m.captured(1)));
        if (!file.open(QIODevice::ReadOnly))
            return notFound();
        return {200, file.readAll(), "image/png"};
    }
    if ((m = recording.match(path)).hasMatch()) {
        // Only a call that exists and has a recording, at its own address.
        const qint64 id = m.captured(1).toLongLong();
        // path.mid(7) drops "/audio/", leaving the file name, which is compared in constant time
        // with the one derived from the id.
        if (!sameText(path.mid(7), recordingName(m_config, id)) ||
            m_db.number(
                QStringLiteral("SELECT count(*) FROM calls WHERE id = ? AND filename <> ''"),
                {id}) == 0)
            return notFound();
        return {200, Media::callRecording(id), "audio/wav"};
    }
    if ((m = captcha.match(path)).hasMatch()) {
        const QString answer = m_db.value(
            QStringLiteral("SELECT answer FROM captchas WHERE name = ?"), {m.captured(1)});
        // An unknown name and an empty stored answer both give 404.
        if (answer.isEmpty())
            return notFound();
        return {200, Media::captchaSvg(answer), "image/svg+xml"};
    }
    if ((m = card.match(path)).hasMatch()) {
        const QJsonObject tx = m_db.row(
            QStringLiteral("SELECT amount FROM card_transactions WHERE ref = ?"), {m.captured(1)});
        if (tx.isEmpty())
            return notFound();
        return {
            200,
            Media::authenticationPage(m.captured(1), tx.value(QLatin1String("amount")).toString()),
            "text/html; charset=utf-8"};
    }
    if (path == QLatin1String("/validate_3DS")) {
        // A ref that is not exactly 32 hex digits gives 404 before the database is touched.
        const QString ref = param("ref");
        if (!refPattern.match(ref).hasMatch())
            return notFound();
        // Any answer other than exactly "accept" counts as a refusal.
        return validateCard(ref, param("answer") == QLatin1String("accept"));
    }
    return notFound();
}

HttpAnswer DispatchServer::validateCard(const QString &ref, bool accepted) const
{
    // The read and the update share one write transaction, so two concurrent visits cannot both
    // find the transaction pending.
    const bool known = m_db.write([&] {
        const QJsonObject tx = m_db.row(
            QStringLiteral(
                "SELECT id, kind, user_id, state, info FROM card_transactions WHERE ref = ?"),
            {ref});
        if (tx.isEmpty())
            return false;
        // A decision is final: a second visit shows the first outcome.
        if (tx.value(QLatin1String("state")).toString() == QLatin1String("pending")) {
            const QString state = accepted ? QStringLiteral("accepted") : QStringLiteral("refused");
            m_db.exec(QStringLiteral("UPDATE card_transactions SET state = ? WHERE id = ?"),
                      {state, tx.value(QLatin1String("id")).toString()});
            // The new card replaces the accepted one only once authenticated;
            // a refusal leaves the customer's card as it was.
            const QStringList card = tx.value(QLatin1String("info")).toString().split('|');
            // info must hold exactly one '|': the part before it is stored as last4, the part
            // after as validity, in the customer's single card row, replaced in place on conflict.
            if (accepted && card.size() == 2 &&
                tx.value(QLatin1String("kind")).toString() == QLatin1String("card_registration"))
                m_db.exec(QStringLiteral("INSERT INTO cards (user_id, last4, validity, state) "
                                         "VALUES (?, ?, ?, 'accepted') ON CONFLICT(user_id) "
                                         "DO UPDATE SET last4 = excluded.last4, validity = "
                                         "excluded.validity, state = 'accepted'"),
                          {tx.value(QLatin1String("user_id")).toString(), card.at(0), card.at(1)});
        }
        return true;
    });
    if (!known)
        return notFound();
    // Read after the commit, so a repeat visit shows the state that the first visit set.
    const bool final =
        m_db.value(QStringLiteral("SELECT state FROM card_transactions WHERE ref = ?"), {ref}) ==
        QLatin1String("accepted");
    return {200, Media::validationPage(ref, final), "text/html; charset=utf-8"};
}
