// The customer side: cities, terms, addresses, the registered card, price
// estimates, bookings and their cancellation, the profile.
#include "database.h"
#include "handlers.h"
#include "passwords.h"
#include "rules.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Sort key for orders whose date is stored as day/month/year. Characters 7–10 give the year, 4–5
// the month and 1–2 the day, and the hour is appended, so comparing the strings orders bookings by
// time. Appending " DESC" reverses it.
const QString SortKey =
    QStringLiteral("(substr(o.date,7,4)||substr(o.date,4,2)||substr(o.date,1,2)||o.hour)");

// Fills 16 bytes from the system generator as four 32-bit words and returns them as 32 hex
// characters. The result serves as the reference in the authentication link.
QString randomRef()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
    return QString::fromLatin1(bytes.toHex());
}

// Wraps Handlers::orderRows and reshapes each row for the customer app.
QJsonArray customerRows(const Context &c, const QString &where, const QVariantList &params,
                        const QString &orderBy, int rows, int offset)
{
    // Maps stored statuses to the labels customers see. Running, ready and onboard all read the
    // same, and a status not listed here is shown as stored.
    static const QHash<QString, QString> labels{
        {QStringLiteral("incoming"), QStringLiteral("Prévue")},
        {QStringLiteral("running"), QStringLiteral("En cours")},
        {QStringLiteral("ready"), QStringLiteral("En cours")},
        {QStringLiteral("onboard"), QStringLiteral("En cours")},
        {QStringLiteral("finished"), QStringLiteral("Terminée")},
        {QStringLiteral("canceled"), QStringLiteral("annulée")}};
    QJsonArray list = Handlers::orderRows(c, where, params, orderBy, rows, offset);
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject row = list.at(i).toObject();
        const QString status = row.value(QLatin1String("status")).toString();
        // The map is shown only when accepted is not "0" and the order is running, ready or
        // onboard.
        const bool driving =
            row.value(QLatin1String("accepted")).toString() != QLatin1String("0") &&
            (status == QLatin1String("running") || status == QLatin1String("ready") ||
             status == QLatin1String("onboard"));
        row.insert(QStringLiteral("showmap"), driving ? QStringLiteral("1") : QStringLiteral("0"));
        // The driver's position is copied under the shorter keys; the original keys stay in the
        // row.
        row.insert(QStringLiteral("driver_lat"), row.value(QLatin1String("driver_latitude")));
        row.insert(QStringLiteral("driver_lon"), row.value(QLatin1String("driver_longitude")));
        row.insert(QStringLiteral("status_label"), labels.value(status, status));
        // Every row gets the same fixed rating.
        row.insert(QStringLiteral("rating"), QStringLiteral("4.8"));
        // A customer sees the driver's first name, car and plate, not the phone.
        row.remove(QStringLiteral("driver_tel"));
        list.replace(i, row);
    }
    return list;
}

// Every per-order customer handler in this file reaches the order by id through this one call to
// Rules::order.
QJsonObject ownOrder(const Context &c, qint64 id)
{
    return Rules::order(c, id);
}

// With an order_id, returns that one order in a one-element list. Without it, returns up to 100 of
// the customer's active orders, earliest first.
QJsonObject prevu(Context &c)
{
    const QString orderId = c.text(QStringLiteral("order_id")).trimmed();
    if (!orderId.isEmpty()) {
        // ownOrder's result is not kept. The listing then queries by the raw order_id text
        // converted with toLongLong.
        ownOrder(c, c.id(QStringLiteral("order_id")));
        return Reply::ok(
            customerRows(c, QStringLiteral("o.id = ?"), {orderId.toLongLong()}, SortKey, 1, 0));
    }
    return Reply::ok(customerRows(
        c, QStringLiteral("o.user_id = ? AND o.status IN ('incoming','running','ready','onboard')"),
        {c.account.id}, SortKey, 100, 0));
}

QJsonObject termines(Context &c)
{
    const auto [rows, offset] = c.paging();
    // Finished and canceled orders, paged, newest first.
    return Reply::ok(
        customerRows(c, QStringLiteral("o.user_id = ? AND o.status IN ('finished','canceled')"),
                     {c.account.id}, SortKey + QStringLiteral(" DESC"), rows, offset));
}

// The demo server has no road network: a distance from the known places'
// coordinates when both ends are known, else a stable figure from the texts.
double estimateKm(const Context &c, const QString &origin, const QString &dest)
{
    // Looks an address text up among preset and customer addresses that have a latitude. It
    // returns at most one place; an empty object means the text is unknown.
    const auto place = [&](const QString &text) {
        return c.db.row(
            QStringLiteral(
                "SELECT lat, lng FROM driver_addresses WHERE address = ? AND lat <> '' UNION ALL "
                "SELECT lat, lng FROM customer_addresses WHERE address = ? AND lat <> '' LIMIT 1"),
            {text, text});
    };
    const QJsonObject a = place(origin), b = place(dest);
    // Both ends must be known; a single unknown end sends the pair to the hash-based figure.
    if (!a.isEmpty() && !b.isEmpty()) {
        // The two axes are scaled by fixed factors, 111.32 for latitude and 78.7 for longitude. A
        // latitude difference of 0.03 alone gives 0.03 × 111.32 ≈ 3.34.
        const double dLat = (a.value(QLatin1String("lat")).toString().toDouble() -
                             b.value(QLatin1String("lat")).toString().toDouble()) *
                            111.32;
        const double dLng = (a.value(QLatin1String("lng")).toString().toDouble() -
                             b.value(QLatin1String("lng")).toString().toDouble()) *
                            78.7;
        // The straight line is lengthened by 1.3 and raised to at least 1, so 3.34 becomes about
        // 4.34, and two points at the same spot still give 1.
        return qMax(1.0, 1.3 * std::sqrt(dLat * dLat + dLng * dLng));
    }
    // Without coordinates the figure comes from the SHA-1 of "origin|dest": its first byte modulo
    // 220, divided by 10, plus 3. It therefore lies between 3.0 and 24.9 and is always the same
    // for the same texts. A first byte of 250 gives 250 % 220 = 30, then 3 + 3.0 = 6.0. Swapping
    // origin and destination hashes a different string, so the figure may differ.
    const QByteArray h = QCryptographicHash::hash((origin + QLatin1Char('|') + dest).toUtf8(),
                                                  QCryptographicHash::Sha1);
    return 3 + (quint8(h.at(0)) % 220) / 10.0;
}

QJsonObject estimate(Context &c)
{
    const QString origin = c.required(QStringLiteral("origin"));
    const QString dest = c.required(QStringLiteral("dest"));
    const double km = estimateKm(c, origin, dest);
    // People are clamped to 1..8 and suitcases to 0..6 before pricing, so out-of-range values
    // still give a price.
    const double people = qBound<qint64>(1, c.integer(QStringLiteral("people"), 1), 8);
    // Price is a base of 4.20, plus 1.98 per km, plus 4 above four people, plus 2 per suitcase.
    // For 5 km, 5 people and 2 suitcases: 4.20 + 9.90 + 4 + 4 = 22.10, and the time is qRound(5 ×
    // 2.4 + 3) = 15.
    const double price = 4.20 + 1.98 * km + (people > 4 ? 4 : 0) +
                         2 * qBound<qint64>(0, c.integer(QStringLiteral("suitcase"), 0), 6);
    return Reply::ok(QJsonObject{{QStringLiteral("price"), QString::number(price, 'f', 2)},
                                 {QStringLiteral("distance"), QString::number(km, 'f', 1)},
                                 {QStringLiteral("time"), QString::number(qRound(km * 2.4 + 3))}});
}

QJsonObject book(Context &c)
{
    // The type is compared in upper case, so "asap" and "Asap" are accepted; it defaults to ASAP.
    const QString type = c.text(QStringLiteral("type"), QStringLiteral("ASAP")).toUpper();
    if (type != QLatin1String("ASAP") && type != QLatin1String("SCHEDULED"))
        throw ClientError(QStringLiteral("Type de réservation inconnu."));
    QString date = c.text(QStringLiteral("date")).trimmed(),
            hour = c.text(QStringLiteral("hour")).trimmed();
    // An immediate booking ignores any date and hour sent and takes the server's current time.
    if (type == QLatin1String("ASAP")) {
        date = c.now.toString(QStringLiteral("dd/MM/yyyy"));
        hour = c.now.toString(QStringLiteral("HH:mm"));
    } else {
        const QDateTime when = QDateTime::fromString(date + QLatin1Char(' ') + hour,
                                                     QStringLiteral("dd/MM/yyyy HH:mm"));
        if (!when.isValid())
            throw ClientError(
                QStringLiteral("La date et l'heure doivent être au format jj/mm/aaaa hh:mm."));
        // A scheduled time may lie up to 300 seconds in the past, so a form filled a few minutes
        // ago is still accepted.
        if (when < c.now.addSecs(-300))
            throw ClientError(QStringLiteral("La date de réservation est déjà passée."));
    }
    const QString origin = c.required(QStringLiteral("origin"));
    const QString dest = c.required(QStringLiteral("dest"));
    const QString payment = c.text(QStringLiteral("payment"), QStringLiteral("1"));
    // Payment "4" requires an accepted card on file; other payment values are stored unchecked.
    if (payment == QLatin1String("4") &&
        c.db.number(
            QStringLiteral("SELECT count(*) FROM cards WHERE user_id = ? AND state = 'accepted'"),
            {c.account.id}) == 0)
        throw ClientError(
            QStringLiteral("Enregistrez d'abord une carte bancaire pour payer en ligne."));
    // Name, contact details and group are copied from the customer's account rather than the
    // request, so the order is filed under the account's group.
    const QJsonObject me = c.db.row(
        QStringLiteral(
            "SELECT firstname, lastname, email, phone, civ, group_id FROM accounts WHERE id = ?"),
        {c.account.id});
    // The distance is computed before the write and stored as text with one decimal, formatted the
    // way the estimate formats it.
    const QString km = QString::number(estimateKm(c, origin, dest), 'f', 1);
    const qint64 id = c.db.write([&] {
        // people, children and suitcase are stored as sent, with defaults when absent; only the
        // estimate clamps them.
        const qint64 newId = c.db.exec(
            QStringLiteral("INSERT INTO orders (group_id, source, job_type, date, hour, origin, "
                           "dest, firstname, lastname, email, "
                           "phone, civ, payment, status, user_id, people, children, suitcase, "
                           "distance, created_at, updated_at) "
                           "VALUES (?, 'internal', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'incoming', ?, "
                           "?, ?, ?, ?, ?, ?)"),
            {me.value(QLatin1String("group_id")).toString(),
             type == QLatin1String("ASAP") ? QStringLiteral("asap") : QStringLiteral("scheduled"),
             date, hour, origin, dest, me.value(QLatin1String("firstname")).toString(),
             me.value(QLatin1String("lastname")).toString(),
             me.value(QLatin1String("email")).toString(),
             me.value(QLatin1String("phone")).toString(), me.value(QLatin1String("civ")).toString(),
             payment, c.account.id, c.text(QStringLiteral("people"), QStringLiteral("1")),
             c.text(QStringLiteral("children"), QStringLiteral("0")),
             c.text(QStringLiteral("suitcase"), QStringLiteral("0")), km, c.stamp(), c.stamp()});
        // The first history entry is written in the same write as the order.
        Handlers::addHistory(c, newId, QStringLiteral("Réservée par le client"));
        return newId;
    });
    // The stored order is read back through customerRows so the reply has the same shape as the
    // lists; first() takes its single row.
    return Reply::ok(customerRows(c, QStringLiteral("o.id = ?"), {id}, SortKey, 1, 0).first(),
                     QStringLiteral("Votre réservation a bien été enregistrée."));
}

QJsonObject updateBooking(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    // Date and hour are both required here and parsed together before any write, so a bad format
    // fails without touching the order.
    const QDateTime when =
        QDateTime::fromString(c.required(QStringLiteral("date")).trimmed() + QLatin1Char(' ') +
                                  c.required(QStringLiteral("hour")).trimmed(),
                              QStringLiteral("dd/MM/yyyy HH:mm"));
    if (!when.isValid())
        throw ClientError(
            QStringLiteral("La date et l'heure doivent être au format jj/mm/aaaa hh:mm."));
    c.db.write([&] {
        const QJsonObject order = ownOrder(c, id);
        // Only an order still "incoming" can be changed; any other status is refused.
        if (order.value(QLatin1String("status")).toString() != QLatin1String("incoming"))
            throw ClientError(QStringLiteral("Cette course ne peut plus être modifiée."));
        // Date and hour are rewritten from the parsed value, so the stored text keeps the
        // dd/MM/yyyy and HH:mm layout. Every listed field is overwritten, and origin and dest are
        // required again.
        c.db.exec(QStringLiteral("UPDATE orders SET date = ?, hour = ?, origin = ?, dest = ?, "
                                 "people = ?, children = ?, "
                                 "suitcase = ?, payment = ?, updated_at = ? WHERE id = ?"),
                  {when.toString(QStringLiteral("dd/MM/yyyy")),
                   when.toString(QStringLiteral("HH:mm")), c.required(QStringLiteral("origin")),
                   c.required(QStringLiteral("dest")),
                   c.text(QStringLiteral("people"), QStringLiteral("1")),
                   c.text(QStringLiteral("children"), QStringLiteral("0")),
                   c.text(QStringLiteral("suitcase"), QStringLiteral("0")),
                   c.text(QStringLiteral("payment"), QStringLiteral("1")), c.stamp(), id});
        Handlers::addHistory(c, id, QStringLiteral("Modifiée par le client"));
    });
    return Reply::ok(customerRows(c, QStringLiteral("o.id = ?"), {id}, SortKey, 1, 0).first(),
                     QStringLiteral("Votre réservation a été modifiée."));
}

QJsonObject cancelBooking(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    c.db.write([&] {
        const QJsonObject order = ownOrder(c, id);
        const QString status = order.value(QLatin1String("status")).toString();
        // Finished or canceled orders cannot be canceled again, and an onboard order is refused.
        // Any other status, such as incoming, running or ready, is canceled.
        if (status == QLatin1String("finished") || status == QLatin1String("canceled"))
            throw ClientError(QStringLiteral("Cette course est déjà terminée ou annulée."));
        if (status == QLatin1String("onboard"))
            throw ClientError(
                QStringLiteral("Vous êtes déjà à bord : la course ne peut plus être annulée."));
        // The cancel reason is stored as the fixed code '2' alongside the new status.
        c.db.exec(QStringLiteral("UPDATE orders SET status = 'canceled', cancel_reason = '2', "
                                 "updated_at = ? WHERE id = ?"),
                  {c.stamp(), id});
        Handlers::addHistory(c, id, QStringLiteral("Annulée par le client"));
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("Votre course a été annulée."));
}

// Lists only the calling account's saved addresses, by name.
QJsonObject addresses(Context &c)
{
    return Reply::ok(c.db.rows(QStringLiteral("SELECT id, name, address, lat, lng FROM "
                                              "customer_addresses WHERE user_id = ? ORDER BY name"),
                               {c.account.id}));
}

// Checks "lat" and "lng" through coordinate against 90 and 180 before anything is stored. The
// handlers then store the trimmed text, not a parsed number.
void checkCoordinates(const Context &c)
{
    c.coordinate(QStringLiteral("lat"), 90, true);
    c.coordinate(QStringLiteral("lng"), 180, true);
}

QJsonObject addAddress(Context &c)
{
    checkCoordinates(c);
    const QString name = c.required(QStringLiteral("name"));
    const QString address = c.required(QStringLiteral("address"));
    const qint64 id = c.db.write([&] {
        return c.db.exec(QStringLiteral("INSERT INTO customer_addresses (user_id, name, address, "
                                        "lat, lng) VALUES (?, ?, ?, ?, ?)"),
                         {c.account.id, name, address, c.text(QStringLiteral("lat")).trimmed(),
                          c.text(QStringLiteral("lng")).trimmed()});
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("L'adresse a été enregistrée."));
}

QJsonObject updateAddress(Context &c)
{
    checkCoordinates(c);
    const qint64 id = c.id(QStringLiteral("address_id"));
    const QString name = c.required(QStringLiteral("name"));
    const QString address = c.required(QStringLiteral("address"));
    c.db.write([&] {
        // The user_id condition keeps the update to the caller's own addresses. An id belonging to
        // someone else changes no row and answers 404 like an unknown id.
        c.db.exec(QStringLiteral("UPDATE customer_addresses SET name = ?, address = ?, lat = ?, "
                                 "lng = ? WHERE id = ? AND user_id = ?"),
                  {name, address, c.text(QStringLiteral("lat")).trimmed(),
                   c.text(QStringLiteral("lng")).trimmed(), id, c.account.id});
        if (c.db.changes() == 0)
            throw ClientError(QStringLiteral("Cette adresse n'existe pas."), QStringLiteral("404"));
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("L'adresse a été modifiée."));
}

QJsonObject deleteAddress(Context &c)
{
    const qint64 id = c.id(QStringLiteral("address_id"));
    c.db.write([&] {
        // Follows the same rule as the update: another user's address is not deleted and gives
        // 404.
        c.db.exec(QStringLiteral("DELETE FROM customer_addresses WHERE id = ? AND user_id = ?"),
                  {id, c.account.id});
        if (c.db.changes() == 0)
            throw ClientError(QStringLiteral("Cette adresse n'existe pas."), QStringLiteral("404"));
    });
    return Reply::ok(QJsonObject(), QStringLiteral("L'adresse a été supprimée."));
}

QJsonObject card(Context &c)
{
    // Shows only the last four digits behind a fixed mask, plus validity and state. With no
    // accepted card, the row, and so the reply's data, is empty.
    const QJsonObject row = c.db.row(
        QStringLiteral("SELECT '**** **** **** ' || last4 AS number, validity, state FROM cards "
                       "WHERE user_id = ? AND state = 'accepted'"),
        {c.account.id});
    return Reply::ok(row);
}

// Luhn check: starting from the rightmost digit, every second digit is doubled, with 9 taken off
// when the double exceeds 9. The number passes when the sum ends in 0. For "18": 8, then 1 doubled
// to 2, giving a sum of 10, so it passes.
bool luhn(const QString &digits)
{
    int sum = 0;
    bool twice = false;
    for (int i = digits.size() - 1; i >= 0; --i) {
        int d = digits.at(i).digitValue();
        if (twice && (d *= 2) > 9)
            d -= 9;
        sum += d;
        twice = !twice;
    }
    return sum % 10 == 0;
}

// Only the last four digits and the validity are kept; the number and the
// security code are checked and forgotten. The bank asks the cardholder to
// authenticate: the answer is "402" with the page to open.
QJsonObject createCard(Context &c)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]{13,19}$"));
    static const QRegularExpression expiry(
        QStringLiteral("^(0[1-9]|1[0-2])/?([0-9]{2}|[0-9]{4})$"));
    static const QRegularExpression cvx(QStringLiteral("^[0-9]{3,4}$"));
    // Spaces are removed from the number before checking. Any other separator, such as a dash,
    // makes it fail the digit pattern.
    const QString digits = c.required(QStringLiteral("cardNumber")).remove(QLatin1Char(' '));
    // The expiry accepts a month then a year, with or without a slash, and the year may have two
    // or four digits.
    const auto exp = expiry.match(c.required(QStringLiteral("cardExpirationDate")).trimmed());
    if (!number.match(digits).hasMatch() || !luhn(digits))
        throw ClientError(QStringLiteral("Le numéro de carte n'est pas valide."));
    if (!exp.hasMatch())
        throw ClientError(QStringLiteral("La date d'expiration doit être au format MMAA."));
    if (!cvx.match(c.required(QStringLiteral("cardCvx")).trimmed()).hasMatch())
        throw ClientError(QStringLiteral("Le cryptogramme n'est pas valide."));
    // A two-digit year gets "20" put in front of it.
    QString year = exp.captured(2);
    if (year.size() == 2)
        year.prepend(QStringLiteral("20"));
    // A card stays valid through its whole expiry month: the first day of the following month must
    // still be after today.
    if (QDate(year.toInt(), exp.captured(1).toInt(), 1).addMonths(1) <= c.now.date())
        throw ClientError(QStringLiteral("Cette carte a expiré."));
    const QString ref = randomRef();
    // Only a pending card_registration transaction is written, holding "last4|MM-YYYY" and the
    // random ref; the cards table is not touched here.
    c.db.write([&] {
        // The card waits on its authentication; the accepted card stays in
        // place until then (see the /validate_3DS page).
        c.db.exec(QStringLiteral("INSERT INTO card_transactions (user_id, amount, info, kind, "
                                 "state, ref, timestamp) "
                                 "VALUES (?, '0.00', ?, 'card_registration', 'pending', ?, ?)"),
                  {c.account.id,
                   digits.right(4) + QLatin1Char('|') + exp.captured(1) + QLatin1Char('-') + year,
                   ref, c.stamp()});
    });
    // Even when every check passes, the answer is built with Reply::error, and the authentication
    // link from the public URL and ref is added to that object.
    QJsonObject reply = Reply::error(QStringLiteral("Votre banque demande une authentification."),
                                     QStringLiteral("402"));
    reply.insert(QStringLiteral("url"), c.config.publicUrl + QStringLiteral("/3ds/") + ref);
    return reply;
}

QJsonObject updateUser(Context &c)
{
    const QString email = c.text(QStringLiteral("email")).trimmed();
    // The e-mail is checked only for an "@", and only when one is given; an empty e-mail is stored
    // empty.
    if (!email.isEmpty() && !email.contains(QLatin1Char('@')))
        throw ClientError(QStringLiteral("L'adresse e-mail n'est pas valide."));
    const QString password = c.text(QStringLiteral("password"));
    // A password is changed only when one is sent, and it then needs at least 6 characters.
    if (!password.isEmpty() && password.size() < 6)
        throw ClientError(QStringLiteral("Le mot de passe doit contenir au moins 6 caractères."));
    const QString phone = c.required(QStringLiteral("phone")).trimmed();
    // When another customer account already has this phone, the lambda returns false instead of
    // throwing, so no update runs and the error is raised after the write. The caller's own id is
    // excluded, so keeping one's own phone passes.
    const bool updated = c.db.write([&] {
        if (c.db.number(QStringLiteral("SELECT count(*) FROM accounts WHERE kind = 'customer' AND "
                                       "phone = ? AND id <> ?"),
                        {phone, c.account.id}) > 0)
            return false;
        QStringList sets{QStringLiteral("firstname = ?"), QStringLiteral("lastname = ?"),
                         QStringLiteral("civ = ?"), QStringLiteral("email = ?"),
                         QStringLiteral("phone = ?")};
        // The form names the first name "firstame".
        QVariantList params{c.has(QStringLiteral("firstame")) ? c.text(QStringLiteral("firstame"))
                                                              : c.text(QStringLiteral("firstname")),
                            c.text(QStringLiteral("lastname")),
                            c.text(QStringLiteral("civ"), QStringLiteral("1")), email, phone};
        // The password column is added only when a new password was sent, and it receives the
        // hash, not the text. Otherwise the stored hash is left alone.
        if (!password.isEmpty()) {
            sets << QStringLiteral("password_hash = ?");
            params << Passwords::hash(password);
        }
        // The account id goes last to fill the WHERE placeholder after the variable SET list.
        params << c.account.id;
        c.db.exec(QStringLiteral("UPDATE accounts SET ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE id = ?"),
                  params);
        return true;
    });
    if (!updated)
        throw ClientError(QStringLiteral("Un compte existe déjà avec ce numéro."));
    return Reply::ok(QJsonObject(), QStringLiteral("Votre profil a été mis à jour."));
}

// Returned as-is by get_cgu, decoded as UTF-8.
const char Terms[] =
    "Conditions générales d'utilisation\n\n"
    "1. Objet. Le service permet de réserver un taxi auprès des chauffeurs du réseau.\n"
    "2. Réservation. Une réservation est confirmée dès qu'un chauffeur l'accepte ; vous pouvez "
    "l'annuler tant que "
    "vous n'êtes pas à bord.\n"
    "3. Paiement. Le prix affiché est une estimation ; le prix du compteur fait foi. Le paiement "
    "en ligne utilise "
    "la carte que vous avez enregistrée.\n"
    "4. Données personnelles. Vos coordonnées servent uniquement à l'exécution de vos courses.\n";

} // namespace

void Handlers::addCustomer(Routes &r)
{
    // Routes default to customer access; the open ones pass Access::Open explicitly.
    const auto route = [&r](const char *name, Reach reach, Handler h, Access a = Access::Customer) {
        r.insert(QLatin1String(name), {std::move(h), {a, reach}});
    };
    // Needs no access and lists only groups flagged public, ordered by city.
    route(
        "get_groups", Reach::Nothing,
        [](Context &c) {
            return Reply::ok(c.db.rows(QStringLiteral(
                "SELECT id, city, name FROM groups WHERE is_public = 1 ORDER BY city")));
        },
        Access::Open);
    route(
        "get_cgu", Reach::Nothing, [](Context &) { return Reply::ok(QString::fromUtf8(Terms)); },
        Access::Open);
    route("get_addresses", Reach::Own, addresses);
    route("add_address", Reach::Own, addAddress);
    route("update_address", Reach::Own, updateAddress);
    route("delete_address", Reach::Own, deleteAddress);
    route("get_card", Reach::Own, card);
    route("create_card", Reach::Own, createCard);
    // Booking routes use Reach::Booking, while the address, card and profile routes use Own.
    route("get_prevu", Reach::Booking, prevu);
    route("get_termines", Reach::Booking, termines);
    // The estimate is open, so it needs no account.
    route("order_estimate", Reach::Nothing, estimate, Access::Open);
    route("order", Reach::Booking, book);
    route("update_order", Reach::Booking, updateBooking);
    route("cancel_order", Reach::Booking, cancelBooking);
    route("update_user", Reach::Own, updateUser);
}
