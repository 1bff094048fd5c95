// Sign-in, registration, sessions and the driver's dashboard.
#include "database.h"
#include "handlers.h"
#include "korrivantoversion.h"
#include "passwords.h"
#include "seed.h"
#include "themes.h"
#include "throttle.h"

#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

// Handles sign-in, customer registration, password recovery and change, session tokens, push
// registration, the customer's own record and the driver's dashboard. Each handler takes a
// Context, reads form fields through it, and returns a JSON reply from Reply::ok or Reply::error,
// or throws ClientError. Database changes go inside c.db.write lambdas. Both logins pass through
// Attempt: it checks the phone and address throttles before any account lookup, and on success a
// session row comes from newToken. addAccount puts each handler in the driver or customer route
// table with its access rule. The dashboard merges the driver's account and group row, its JSON
// text columns and counts from orders, calls, messages and sectors, and turns status codes into
// display labels.
const QHash<QString, QString> &statusNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("in_station"), QStringLiteral("En station")},
        {QStringLiteral("in_course"), QStringLiteral("En course")},
        {QStringLiteral("free"), QStringLiteral("Libre")},
        {QStringLiteral("offline"), QStringLiteral("Hors Ligne")},
        {QStringLiteral("absent"), QStringLiteral("Absent")},
        {QStringLiteral("standard"), QStringLiteral("Standard")},
        {QStringLiteral("assistance"), QStringLiteral("Assistance")},
        {QStringLiteral("medical"), QStringLiteral("Médical")},
    };
    return names;
}

// An empty text, invalid JSON or a JSON array all give an empty object, so the dashboard's lookups
// on these columns fall back to their defaults.
QJsonObject jsonObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Callers treat an empty row as "no such account". The phone is trimmed here and also when
// createCustomer stores it, so stray spaces sent at sign-in still match.
QJsonObject findAccount(const Context &c, const QString &kind, const QString &phone)
{
    return c.db.row(
        QStringLiteral(
            "SELECT id, password_hash, group_id FROM accounts WHERE kind = ? AND phone = ?"),
        {kind, phone.trimmed()});
}

// The emptiness test comes first, so an unknown phone never reaches Passwords::verify with a
// missing hash.
bool passwordMatches(const QJsonObject &account, const QString &password)
{
    return !account.isEmpty() &&
           Passwords::verify(password, account.value(QLatin1String("password_hash")).toString());
}

// An unknown phone and a wrong password get the same text, so the answer does not reveal which one
// failed.
QJsonObject badCredentials()
{
    return Reply::error(QStringLiteral("Identifiant ou mot de passe incorrect."));
}

// The login answer: native code reads token, user_id, group and radioStatus
// at the top level.
QJsonObject loginAnswer(const Context &c, const QJsonObject &account, bool driver)
{
    // The row carries the id as text, so it goes through toString before toLongLong. The session
    // row is inserted by newToken before the reply is built.
    const qint64 id = account.value(QLatin1String("id")).toString().toLongLong();
    const QString token = Handlers::newToken(c, id);
    // user_id sits inside the data object and is repeated at the top level by the inserts below.
    QJsonObject reply = Reply::ok(QJsonObject{{QStringLiteral("user_id"), QString::number(id)}});
    reply.insert(QStringLiteral("token"), token);
    reply.insert(QStringLiteral("user_id"), QString::number(id));
    if (driver) {
        reply.insert(QStringLiteral("driver_id"), QString::number(id));
        reply.insert(QStringLiteral("group"), account.value(QLatin1String("group_id")).toString());
        reply.insert(QStringLiteral("radioStatus"), QStringLiteral("1"));
    } else {
        // Customers get an empty group rather than no key at all.
        reply.insert(QStringLiteral("group"), QString());
    }
    return reply;
}

// Wrong passwords are counted per phone number and per address; past the
// limit, even the right password is refused until the window has passed.
class Attempt
{
public:
    // Both throttles are checked when the Attempt is built, so building it before the lookup
    // refuses early. The wait is rounded up to whole minutes: 1 ms gives 1 and 61000 ms gives
    // (61000+59999)/60000 = 2. The "phone:" and "address:" prefixes keep the two kinds of key
    // apart.
    Attempt(const Context &c, const QString &phone)
        : m_c(c), m_phone(QStringLiteral("phone:") + phone.trimmed()),
          m_address(QStringLiteral("address:") + c.clientAddress), m_now(c.now.toMSecsSinceEpoch())
    {
        // The longer of the two waits applies.
        const qint64 wait = qMax(c.config.phoneThrottle->waitFor(m_phone, m_now),
                                 c.config.addressThrottle->waitFor(m_address, m_now));
        if (wait > 0)
            throw ClientError(QStringLiteral("Trop de tentatives de connexion. Réessayez dans %1 "
                                             "minute(s).")
                                  .arg((wait + 59999) / 60000),
                              QStringLiteral("429"));
    }
    // A failure counts against both the phone and the client address, at the same instant used for
    // the check.
    QJsonObject failed() const
    {
        m_c.config.phoneThrottle->fail(m_phone, m_now);
        m_c.config.addressThrottle->fail(m_address, m_now);
        return badCredentials();
    }
    // Only the phone counter is cleared. The address counter keeps its failures, so guesses spread
    // over many phones from one address still add up.
    void succeeded() const { m_c.config.phoneThrottle->clear(m_phone); }

private:
    // Held by reference: an Attempt lives only inside the login handler that owns the Context.
    const Context &m_c;
    const QString m_phone;
    const QString m_address;
    const qint64 m_now;
};

// Both fields are read before the Attempt, so a request missing one is turned away before the
// throttles are consulted or charged.
QJsonObject loginDriver(Context &c)
{
    const QString phone = c.required(QStringLiteral("phone"));
    const QString password = c.required(QStringLiteral("password"));
    const Attempt attempt(c, phone);
    const QJsonObject driver = findAccount(c, QStringLiteral("driver"), phone);
    // The first branch covers an existing driver with the right password. A miss falls through to
    // the customer test below.
    if (passwordMatches(driver, password)) {
        attempt.succeeded();
        return loginAnswer(c, driver, true);
    }
    // A customer's credentials: "201" makes the client retry as a customer.
    if (driver.isEmpty() &&
        passwordMatches(findAccount(c, QStringLiteral("customer"), phone), password))
        return QJsonObject{{QStringLiteral("status"), QStringLiteral("201")}};
    // Reached for a driver with a wrong password, or a phone with no driver and no matching
    // customer. The "201" path above calls neither succeeded nor failed, so no counter changes
    // there.
    return attempt.failed();
}

// Unlike loginDriver, the password is read only after the Attempt is built, so a throttled client
// is refused before a missing password is reported.
QJsonObject loginUser(Context &c)
{
    const QString phone = c.required(QStringLiteral("phone"));
    const Attempt attempt(c, phone);
    const QJsonObject customer = findAccount(c, QStringLiteral("customer"), phone);
    if (!passwordMatches(customer, c.required(QStringLiteral("password"))))
        return attempt.failed();
    attempt.succeeded();
    return loginAnswer(c, customer, false);
}

// The sent group is used only if a groups row has that id. For example, "7" with no such row, or
// an empty value, falls back to the lowest group id.
QString customerGroup(const Context &c)
{
    const QString group = c.text(QStringLiteral("group")).trimmed();
    if (!group.isEmpty() &&
        c.db.number(QStringLiteral("SELECT count(*) FROM groups WHERE id = ?"), {group}) > 0)
        return group;
    return c.db.value(QStringLiteral("SELECT min(id) FROM groups"));
}

// The length rule is checked before any write opens: a 5-character password is refused outright.
// The duplicate check runs inside the same write call as the insert. Callers use the value exec
// returns as the new account id.
qint64 createCustomer(const Context &c, const QString &phone, const QString &email,
                      const QString &password, const QString &first, const QString &last,
                      const QString &civ)
{
    if (password.size() < 6)
        throw ClientError(QStringLiteral("Le mot de passe doit contenir au moins 6 caractères."));
    return c.db.write([&] {
        // Only customer accounts are compared, so a driver with the same phone does not block a
        // customer registration.
        if (findAccount(c, QStringLiteral("customer"), phone).size() > 0)
            throw ClientError(QStringLiteral("Un compte existe déjà avec ce numéro."));
        return c.db.exec(
            QStringLiteral(
                "INSERT INTO accounts (kind, phone, email, password_hash, firstname, "
                "lastname, civ, group_id, created_at) VALUES ('customer', ?, ?, ?, ?, ?, ?, "
                "?, ?)"),
            {phone.trimmed(), email, Passwords::hash(password), first, last, civ, customerGroup(c),
             c.stamp()});
    });
}

// The email fills both the phone and the email columns. findAccount matches on phone, so such an
// account signs in with its email in the phone field. Civility defaults to "1".
QJsonObject registerAccount(Context &c)
{
    const QString email = c.required(QStringLiteral("email"));
    const qint64 id = createCustomer(c, email, email, c.required(QStringLiteral("password")),
                                     QString(), QString(), QStringLiteral("1"));
    QJsonObject reply = Reply::ok(QJsonObject{{QStringLiteral("user_id"), QString::number(id)}},
                                  QStringLiteral("Votre compte a bien été créé."));
    // The new account is signed in at once: the token goes at the top level beside user_id.
    reply.insert(QStringLiteral("token"), Handlers::newToken(c, id));
    reply.insert(QStringLiteral("user_id"), QString::number(id));
    return reply;
}

// This route reads the password from "pass", not "password". Civility defaults to "1". The token
// and user_id appear both in the data and at the top level.
QJsonObject createUser(Context &c)
{
    const QString phone = c.required(QStringLiteral("phone"));
    const qint64 id = createCustomer(
        c, phone, c.text(QStringLiteral("email")), c.required(QStringLiteral("pass")),
        c.text(QStringLiteral("firstname")), c.text(QStringLiteral("lastname")),
        c.text(QStringLiteral("civility"), QStringLiteral("1")));
    const QString token = Handlers::newToken(c, id);
    QJsonObject data{{QStringLiteral("user_id"), QString::number(id)},
                     {QStringLiteral("token"), token}};
    QJsonObject reply = Reply::ok(data, QStringLiteral("Votre compte a bien été créé."));
    reply.insert(QStringLiteral("token"), token);
    reply.insert(QStringLiteral("user_id"), QString::number(id));
    return reply;
}

// Password recovery: the demo server sends nothing; it records the request
// and answers the same whether or not the account exists.
QJsonObject recovery(Context &c, const QString &field)
{
    // The route picks the form field, but the query matches that value against both phone and
    // email, on accounts of any kind.
    const QString who = c.required(field).trimmed();
    c.db.write([&] {
        const QString id = c.db.value(
            QStringLiteral("SELECT id FROM accounts WHERE phone = ? OR email = ?"), {who, who});
        // Only a row in password_resets is written. When nothing matches, nothing is written, and
        // the reply below is the same.
        if (!id.isEmpty())
            c.db.exec(QStringLiteral(
                          "INSERT INTO password_resets (account_id, created_at) VALUES (?, ?)"),
                      {id, c.stamp()});
    });
    return Reply::ok(QJsonObject(),
                     QStringLiteral("Si un compte correspond, un message de réinitialisation vient "
                                    "de lui être envoyé."));
}

// The confirmation is compared first, then the length. A matching "abcde" pair fails on length.
// Both checks run before any write.
QJsonObject changePassword(Context &c)
{
    const QString password = c.required(QStringLiteral("password"));
    if (password != c.text(QStringLiteral("password_confirm")))
        throw ClientError(QStringLiteral("Les deux mots de passe ne correspondent pas."));
    if (password.size() < 6)
        throw ClientError(QStringLiteral("Le mot de passe doit contenir au moins 6 caractères."));
    c.db.write([&] {
        // The new hash is computed inside the write, and the same write removes every other
        // session of the account while keeping the current token.
        c.db.exec(QStringLiteral("UPDATE accounts SET password_hash = ? WHERE id = ?"),
                  {Passwords::hash(password), c.account.id});
        // Whoever else was signed in with the old password is signed out.
        c.db.exec(QStringLiteral("DELETE FROM sessions WHERE account_id = ? AND token <> ?"),
                  {c.account.id, c.account.token});
    });
    return Reply::ok(QJsonObject(), QStringLiteral("Votre mot de passe a été modifié."));
}

// Only the session carrying the current token is removed. The account's other sessions stay valid.
QJsonObject logout(Context &c)
{
    c.db.write([&] {
        c.db.exec(QStringLiteral("DELETE FROM sessions WHERE token = ?"), {c.account.token});
    });
    return Reply::ok();
}

// The device's push registration; the desktop sends "-1" and "desktop".
QJsonObject setPushToken(Context &c)
{
    // The form's "token" field is the device's push token, not the session token. The session is
    // chosen by c.account.token. The registration time is stored in seconds.
    c.db.write([&] {
        c.db.exec(QStringLiteral(
                      "UPDATE sessions SET push_token = ?, device_type = ?, push_registered_at = ? "
                      "WHERE token = ?"),
                  {c.text(QStringLiteral("token")), c.text(QStringLiteral("type")),
                   c.now.toSecsSinceEpoch(), c.account.token});
    });
    return Reply::ok();
}

QJsonObject getDashboard(Context &c)
{
    // The program sends -1 (or 0) when it has no position yet.
    const QString lat = c.coordinate(QStringLiteral("lat"), 90, true);
    const QString lng = c.coordinate(QStringLiteral("long"), 180, !c.has(QStringLiteral("lat")));
    // The position is stored only when lat is present, neither value is -1 and lat is not 0. lat
    // "0" with long "2.35" is skipped, and so is lat "45.7" with long "-1". A longitude of 0 with
    // a nonzero lat is stored.
    if (!lat.isEmpty() && lat.toDouble() != -1 && lng.toDouble() != -1 && lat.toDouble() != 0) {
        c.db.write([&] {
            c.db.exec(
                QStringLiteral("UPDATE accounts SET latitude = ?, longitude = ? WHERE id = ?"),
                {lat, lng, c.driverId()});
        });
    }
    QJsonObject data = Handlers::dashboard(c);
    QJsonObject reply = Reply::ok(data);
    // radioStatus is copied from the dashboard data to the top level of the answer.
    reply.insert(QStringLiteral("radioStatus"), data.value(QLatin1String("radioStatus")));
    return reply;
}

// Only an empty id or the caller's own id passes. The query always uses c.account.id, never the
// sent id. user_password is always returned empty, and user_online_cb is "1" when the account has
// an accepted card.
QJsonObject customerRecord(Context &c)
{
    const QString id = c.text(QStringLiteral("id")).trimmed();
    if (!id.isEmpty() && id != QString::number(c.account.id))
        return Reply::error(QStringLiteral("Accès refusé."), QStringLiteral("403"));
    const QJsonObject user = c.db.row(
        QStringLiteral(
            "SELECT a.id AS user_id, a.phone AS user_login, a.firstname AS user_firstname, "
            "a.lastname AS user_lastname, '' AS user_password, a.civ, a.email AS user_email, "
            "a.phone AS user_phone, a.group_id AS user_group, a.latitude AS user_latitude, "
            "a.longitude AS user_longitude, "
            "CASE WHEN EXISTS (SELECT 1 FROM cards WHERE user_id = a.id AND state = 'accepted') "
            "THEN '1' ELSE '0' END AS user_online_cb FROM accounts a WHERE a.id = ?"),
        {c.account.id});
    QJsonObject data = user;
    static const QStringList prefixes{QStringLiteral("M."), QStringLiteral("Mme."),
                                      QStringLiteral("Mlle.")};
    const int civ = user.value(QLatin1String("civ")).toString().toInt();
    // civ 1 to 3 picks a prefix. For example, "2" gives index 1, "Mme.". Any other value,
    // including text that toInt reads as 0, gets the "M." default.
    data.insert(QStringLiteral("user_prefix"), prefixes.value(civ - 1, QStringLiteral("M.")));
    data.insert(QStringLiteral("user_status"), QStringLiteral("standard"));
    return Reply::ok(data);
}

// The same running version is announced for both platforms.
QJsonObject versionCheck(Context &c)
{
    // The demo server announces the running version: no update popup.
    Q_UNUSED(c)
    return Reply::ok(QJsonObject{
        {QStringLiteral("versionWin"), QStringLiteral(KORRIVANTO_VERSION)},
        {QStringLiteral("versionMac"), QStringLiteral(KORRIVANTO_VERSION)},
        {QStringLiteral("release_urlWin"), QStringLiteral("https://korrivanto.example/download")},
        {QStringLiteral("release_urlMac"), QStringLiteral("https://korrivanto.example/download")},
    });
}

} // namespace

// 128 random bits as hex text.
QString Handlers::newToken(const Context &c, qint64 accountId)
{
    // Everything runs in one write call. Four 32-bit random words fill 16 bytes, which become 32
    // hex characters. A token already in use is drawn again. Expired sessions are purged before
    // each insert. With now 1000 and a lifetime of 3600, expires_at is 4600, and a row whose
    // expires_at is 1000 is deleted (<=).
    return c.db.write([&] {
        for (;;) {
            QByteArray bytes(16, Qt::Uninitialized);
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
            const QString token = QString::fromLatin1(bytes.toHex());
            if (c.db.number(QStringLiteral("SELECT count(*) FROM sessions WHERE token = ?"),
                            {token}) > 0)
                continue;
            const qint64 now = c.now.toSecsSinceEpoch();
            c.db.exec(QStringLiteral("DELETE FROM sessions WHERE expires_at <= ?"), {now});
            c.db.exec(
                QStringLiteral("INSERT INTO sessions (token, account_id, created_at, expires_at) "
                               "VALUES (?, ?, ?, ?)"),
                {token, accountId, now, now + c.config.tokenLifetime});
            return token;
        }
    });
}

QJsonObject Handlers::dashboard(const Context &c)
{
    // The inner join with groups means a driver whose group_id has no groups row yields an empty
    // row. Every field below then falls back to its default.
    const QJsonObject me = c.db.row(
        QStringLiteral(
            "SELECT a.*, g.overflow_group_id FROM accounts a JOIN groups g ON g.id = a.group_id "
            "WHERE a.id = ?"),
        {c.driverId()});
    // extra, profile, letaxi and display are JSON text columns. A key missing from them gets the
    // default given at its use.
    const QJsonObject extra = jsonObject(me.value(QLatin1String("extra")).toString());
    const QJsonObject profile = jsonObject(me.value(QLatin1String("profile")).toString());
    const QJsonObject lt = jsonObject(me.value(QLatin1String("letaxi")).toString());
    const QString status = me.value(QLatin1String("status")).toString();
    const QString group = me.value(QLatin1String("group_id")).toString();

    QJsonObject d;
    // A status code without a label is shown as the code itself.
    d.insert(QStringLiteral("status"), statusNames().value(status, status));
    d.insert(QStringLiteral("statusid"), status);
    // Seconds since the last status change, never negative. A change at 10:00:00 read at 10:02:30
    // gives "150". An unparsable stamp yields an invalid QDateTime, whose secsTo gives 0.
    d.insert(QStringLiteral("timerstatus"),
             QString::number(qMax<qint64>(
                 0, QDateTime::fromString(me.value(QLatin1String("status_updated_at")).toString(),
                                          QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                        .secsTo(c.now))));
    d.insert(QStringLiteral("google_key"), QString());
    d.insert(QStringLiteral("mapbox_key"), QString());
    d.insert(QStringLiteral("debgroupID"), me.value(QLatin1String("overflow_group_id")).toString());
    d.insert(QStringLiteral("show_deb_calls"), QStringLiteral("1"));
    d.insert(QStringLiteral("standard"), me.value(QLatin1String("standard")).toString());
    d.insert(QStringLiteral("radioStatus"), QStringLiteral("1"));
    d.insert(QStringLiteral("validate_addresses"), QStringLiteral("1"));
    const QJsonObject radio = jsonObject(me.value(QLatin1String("display")).toString());
    // Only a bluetooth value of "1" turns it on. The volume defaults to "80".
    d.insert(QStringLiteral("radioOnbluetooth"),
             radio.value(QLatin1String("bluetooth")).toString() == QLatin1String("1")
                 ? QStringLiteral("on")
                 : QStringLiteral("off"));
    d.insert(QStringLiteral("radio_volume"),
             radio.value(QLatin1String("volume")).toString(QStringLiteral("80")));
    d.insert(QStringLiteral("ecoute"),
             extra.value(QLatin1String("ecoute")).toString() == QLatin1String("1")
                 ? QStringLiteral("on")
                 : QStringLiteral("off"));
    d.insert(QStringLiteral("prio_standard"),
             me.value(QLatin1String("super_standard")).toString() == QLatin1String("1")
                 ? QStringLiteral("on")
                 : QStringLiteral("off"));
    d.insert(QStringLiteral("AppelGenNum"), QStringLiteral("04 78 00 00 00"));
    d.insert(QStringLiteral("show_voice_order_button"), QStringLiteral("1"));
    d.insert(QStringLiteral("first_in_station"), QStringLiteral("1"));
    d.insert(QStringLiteral("sidebar_FullScreen"), QStringLiteral("0"));
    // The accepted column holds the driver's id. These four statuses are the same set used for
    // "planned" below.
    d.insert(QStringLiteral("prevu_count"),
             c.db.value(QStringLiteral("SELECT count(*) FROM orders WHERE accepted = ? AND status "
                                       "IN ('incoming','running','ready','onboard')"),
                        {c.driverId()}));
    d.insert(QStringLiteral("theme"),
             extra.value(QLatin1String("css_theme")).toString(QStringLiteral("1")));
    d.insert(QStringLiteral("zoom_level"),
             extra.value(QLatin1String("zoom_level")).toString(QStringLiteral("1")));
    // The highest id of this driver's pending-report calls, or 0 when there is none, so any
    // nonzero value means a report waits.
    d.insert(QStringLiteral("has_report"),
             c.db.value(QStringLiteral("SELECT coalesce(max(id), 0) FROM calls WHERE driver_id = ? "
                                       "AND report_status = 'pending'"),
                        {c.driverId()}));
    d.insert(QStringLiteral("theme_asset"),
             themeAsset(extra.value(QLatin1String("css_theme")).toString(QStringLiteral("1"))));
    // At most five call rows of the driver's group, with no offset.
    d.insert(QStringLiteral("last_call"),
             callRows(c, QStringLiteral("c.group_id = ?"), {group}, 5, 0));
    const QString unread =
        c.db.value(QStringLiteral("SELECT count(*) FROM messages WHERE to_id = ? AND read = '0'"),
                   {c.driverId()});
    const QJsonObject lastMessage =
        c.db.row(QStringLiteral("SELECT m.text, a.firstname || ' ' || a.lastname AS sender FROM "
                                "messages m JOIN accounts a "
                                "ON a.id = m.from_id WHERE m.to_id = ? ORDER BY m.id DESC LIMIT 1"),
                 {c.driverId()});
    // details holds the newest message to this driver as "sender : text", or an empty string when
    // there is none. unread counts messages still marked '0'.
    d.insert(QStringLiteral("message"),
             QJsonObject{{QStringLiteral("unread"), unread},
                         {QStringLiteral("details"),
                          lastMessage.isEmpty()
                              ? QString()
                              : lastMessage.value(QLatin1String("sender")).toString() +
                                    QStringLiteral(" : ") +
                                    lastMessage.value(QLatin1String("text")).toString()}});
    // One filter serves both the next order and the count, so the two always agree. The next order
    // is the earliest by date, then hour.
    const QString planned =
        QStringLiteral("o.accepted = ? AND o.status IN ('incoming','running','ready','onboard')");
    const QJsonArray next =
        orderRows(c, planned, {c.driverId()}, QStringLiteral("o.date, o.hour"), 1, 0);
    // With no planned order, details is an empty object rather than null.
    d.insert(
        QStringLiteral("planned"),
        QJsonObject{
            {QStringLiteral("details"), next.isEmpty() ? QJsonValue(QJsonObject()) : next.first()},
            {QStringLiteral("count"),
             c.db.value(QStringLiteral("SELECT count(*) FROM orders o WHERE ") + planned,
                        {c.driverId()})}});
    d.insert(QStringLiteral("lepttaxi_taxiId"), lt.value(QLatin1String("taxi_id")).toString());
    d.insert(QStringLiteral("lepttaxi_apiUrl"), QString());
    d.insert(QStringLiteral("lepttaxi_apiKey"), QString());
    d.insert(QStringLiteral("position_update_frequency"), QStringLiteral("15"));
    // These profile flags default to "1" when absent from the profile JSON.
    for (const char *on :
         {"show_number", "call_mode", "accept_karhoo", "accept_ima", "accept_france_taxi",
          "private_jobs", "accept_galacsi", "accept_letaxi", "hasSectors", "sector_change_allowed",
          "canStartMedical", "show_dispatch_calendar"})
        d.insert(QLatin1String(on), profile.value(QLatin1String(on)).toString(QStringLiteral("1")));
    // These flags default to "0" when absent.
    for (const char *off : {"hide_remettre_boucle", "to_be_proposed", "no_dispatch", "multiSector",
                            "show_weekly_calendar", "barre_fixe", "show_standard_bottom"})
        d.insert(QLatin1String(off),
                 profile.value(QLatin1String(off)).toString(QStringLiteral("0")));
    d.insert(QStringLiteral("enable_letaxi"),
             lt.value(QLatin1String("enabled")).toString(QStringLiteral("0")));
    // This is narrower than the planned count: an order still 'incoming' does not count as
    // started.
    d.insert(QStringLiteral("has_started_job"),
             c.db.value(QStringLiteral("SELECT CASE WHEN count(*) > 0 THEN '1' ELSE '0' END FROM "
                                       "orders WHERE accepted = ? AND "
                                       "status IN ('running','ready','onboard')"),
                        {c.driverId()}));
    d.insert(QStringLiteral("dispatch_calendar_url"), c.config.publicUrl + QStringLiteral("/"));
    d.insert(QStringLiteral("weekly_calendar_url"), QString());
    d.insert(
        QStringLiteral("sectors"),
        c.db.rows(QStringLiteral("SELECT id, name FROM sectors WHERE group_id = ? ORDER BY id"),
                  {group}));
    d.insert(QStringLiteral("fav_sector"),
             extra.value(QLatin1String("fav_sector")).toString(QStringLiteral("0")));
    // An offer waits when a group order is proposed to this driver.
    const bool offered =
        c.db.number(
            QStringLiteral("SELECT count(*) FROM orders WHERE offered_to = ? AND accepted = 0 "
                           "AND status = 'incoming'"),
            {c.driverId()}) > 0;
    // "1" when at least one incoming order is offered to this driver and not yet accepted by
    // anyone.
    d.insert(QStringLiteral("acceptable_job"), offered ? QStringLiteral("1") : QStringLiteral("0"));
    d.insert(QStringLiteral("acceptable_job_deb"), QStringLiteral("0"));
    d.insert(QStringLiteral("firstname"), me.value(QLatin1String("firstname")));
    d.insert(QStringLiteral("lastname"), me.value(QLatin1String("lastname")));
    return d;
}

// Formats the seed's demo phone numbers and passwords into two lines of text.
QString Seed::credentialsText()
{
    return QStringLiteral(
               "Demo driver:   phone %1  password %2\nDemo customer: phone %3  password %4\n")
        .arg(QLatin1String(DriverPhone), QLatin1String(DriverPassword),
             QLatin1String(CustomerPhone), QLatin1String(CustomerPassword));
}

// Each route pairs a handler with an Access and Reach rule. Login, registration, recovery and the
// version check use Access::Open with Reach::Nothing. changepassword uses Access::Any, so both
// kinds of account can call it.
void Handlers::addAccount(Routes &driver, Routes &customer)
{
    driver.insert(QStringLiteral("login_driver"), {loginDriver, {Access::Open, Reach::Nothing}});
    driver.insert(QStringLiteral("register"), {registerAccount, {Access::Open, Reach::Nothing}});
    // Always answers with an error: this server offers no social sign-in.
    driver.insert(QStringLiteral("loginwithfb"),
                  {[](Context &) {
                       return Reply::error(QStringLiteral(
                           "La connexion par un réseau social n'est pas disponible."));
                   },
                   {Access::Open, Reach::Nothing}});
    // forgotpassword reads the "email" field and recovery reads "phone". Both go to the same
    // handler.
    driver.insert(QStringLiteral("forgotpassword"),
                  {[](Context &c) { return recovery(c, QStringLiteral("email")); },
                   {Access::Open, Reach::Nothing}});
    driver.insert(QStringLiteral("recovery"),
                  {[](Context &c) { return recovery(c, QStringLiteral("phone")); },
                   {Access::Open, Reach::Nothing}});
    driver.insert(QStringLiteral("changepassword"), {changePassword, {Access::Any, Reach::Own}});
    driver.insert(QStringLiteral("logout"), {logout, {Access::Driver, Reach::Own}});
    driver.insert(QStringLiteral("set_token_driver"), {setPushToken, {Access::Driver, Reach::Own}});
    driver.insert(QStringLiteral("get_dashboard"), {getDashboard, {Access::Driver, Reach::Own}});
    driver.insert(QStringLiteral("desktop_vcheck"), {versionCheck, {Access::Open, Reach::Nothing}});

    // The customer table has its own login and creation routes. Recovery here is by phone only,
    // and set_token_user and user require a customer account.
    customer.insert(QStringLiteral("login_user"), {loginUser, {Access::Open, Reach::Nothing}});
    customer.insert(QStringLiteral("create_user"), {createUser, {Access::Open, Reach::Nothing}});
    customer.insert(QStringLiteral("recovery"),
                    {[](Context &c) { return recovery(c, QStringLiteral("phone")); },
                     {Access::Open, Reach::Nothing}});
    customer.insert(QStringLiteral("changepassword"), {changePassword, {Access::Any, Reach::Own}});
    customer.insert(QStringLiteral("set_token_user"),
                    {setPushToken, {Access::Customer, Reach::Own}});
    customer.insert(QStringLiteral("user"), {customerRecord, {Access::Customer, Reach::Own}});
    customer.insert(QStringLiteral("logout"), {logout, {Access::Customer, Reach::Own}});
    customer.insert(QStringLiteral("desktop_vcheck"),
                    {versionCheck, {Access::Open, Reach::Nothing}});
}
