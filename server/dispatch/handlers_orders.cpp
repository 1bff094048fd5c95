// Order lists, details and everything a driver does to an order.
#include "database.h"
#include "handlers.h"
#include "rules.h"

#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

// dd/MM/yyyy + HH:mm sorts as yyyyMMddHH:mm.
const QString SortKey =
    QStringLiteral("(substr(o.date,7,4)||substr(o.date,4,2)||substr(o.date,1,2)||o.hour)");
const QStringList Active{QStringLiteral("incoming"), QStringLiteral("running"),
                         QStringLiteral("ready"), QStringLiteral("onboard")};
// set_status names the order's current step; the order moves to the next.
const QStringList Cycle{QStringLiteral("incoming"), QStringLiteral("running"),
                        QStringLiteral("ready"), QStringLiteral("onboard"),
                        QStringLiteral("finished")};
// Flags and details of the order form kept as they were sent.
const QStringList ExtraFields{QStringLiteral("PMR"),
                              QStringLiteral("vehicule_bas"),
                              QStringLiteral("vehicule_haut"),
                              QStringLiteral("animaux"),
                              QStringLiteral("enfant"),
                              QStringLiteral("forfaits"),
                              QStringLiteral("bon_de_transport"),
                              QStringLiteral("bulletin_situation"),
                              QStringLiteral("cars"),
                              QStringLiteral("approche_time"),
                              QStringLiteral("filename")};

qint64 acceptedBy(const QJsonObject &order)
{
    // The value is read as text and converted, so a missing or non-numeric value gives 0, which
    // the callers below treat as not accepted by anyone.
    return order.value(QLatin1String("accepted")).toString().toLongLong();
}

// The order a request names, read through the request's reach.
QJsonObject byId(const Context &c, qint64 id)
{
    // Several callers discard the result and call this only before writing, so whatever
    // Rules::order does with an id outside the request's reach happens before any change is made.
    return Rules::order(c, id);
}

// Unlike byId, this reads the id itself from the named request field, "id" by default, so the
// caller must not have taken the id from another field.
QJsonObject ownOrder(const Context &c, const QString &field = QStringLiteral("id"))
{
    return Rules::order(c, c.id(field));
}

// Filters shared by the planning lists: payment, sector, dates, reference.
QString filters(const Context &c, QVariantList &params)
{
    // Each filter that is set appends one " AND …" clause and pushes its parameter in the same
    // order, so placeholders and params stay aligned when the result is appended after the
    // caller's own clause.
    QString where;
    const QString payment = c.text(QStringLiteral("payment")).trimmed();
    // A payment or sector of "0" means no filter, the same as an empty value.
    if (!payment.isEmpty() && payment != QLatin1String("0")) {
        where += QStringLiteral(" AND o.payment = ?");
        params << payment;
    }
    const QString sector = c.text(QStringLiteral("sector")).trimmed();
    if (!sector.isEmpty() && sector != QLatin1String("0")) {
        where += QStringLiteral(" AND o.sector = ?");
        params << sector;
    }
    const QString orderId = c.text(QStringLiteral("order_id")).trimmed();
    if (!orderId.isEmpty()) {
        where += QStringLiteral(" AND o.id = ?");
        // A non-numeric reference converts to 0, which keeps the clause but normally matches no
        // order.
        params << orderId.toLongLong();
    }
    const auto dateKey = [](const QString &d) {
        // dd/MM/yyyy or dd-MM-yyyy to yyyyMMdd.
        const QString t = d.trimmed();
        // Only the positions are read, so any single-character separator works; input of any
        // length other than 10 gives an empty key and that bound is skipped.
        return t.size() == 10 ? t.mid(6, 4) + t.mid(3, 2) + t.left(2) : QString();
    };
    const QString start = dateKey(c.text(QStringLiteral("start")));
    const QString end = dateKey(c.text(QStringLiteral("end")));
    // Both bounds are inclusive and compare yyyyMMdd text, which orders like dates because every
    // part is fixed-width digits.
    if (!start.isEmpty()) {
        where +=
            QStringLiteral(" AND substr(o.date,7,4)||substr(o.date,4,2)||substr(o.date,1,2) >= ?");
        params << start;
    }
    if (!end.isEmpty()) {
        where +=
            QStringLiteral(" AND substr(o.date,7,4)||substr(o.date,4,2)||substr(o.date,1,2) <= ?");
        params << end;
    }
    return where;
}

// where and params are taken by value, so appending filters never changes the caller's copies; the
// count below reuses both so "total" ignores paging.
QJsonObject list(Context &c, QString where, QVariantList params, bool paged,
                 bool newestFirst = false)
{
    where += filters(c, params);
    // Paged lists take rows and offset from the request; unpaged lists get at most 200 rows from
    // the start.
    const auto [rows, offset] = paged ? c.paging() : QPair<int, int>{200, 0};
    const QJsonArray data =
        Handlers::orderRows(c, where, params, SortKey + (newestFirst ? " DESC" : ""), rows, offset);
    // The total is counted over the same clause and parameters without LIMIT, so a client can page
    // through it; orderRows adds its limit and offset to a copy, leaving params fit for this
    // count.
    QJsonObject reply = Reply::ok(data);
    reply.insert(
        QStringLiteral("total"),
        c.db.value(QStringLiteral("SELECT count(*) FROM orders o WHERE ") + where, params));
    return reply;
}

// The clause ends in a driver_id placeholder, so every user appends the driver id as the last
// parameter of its own clause; filters then add their parameters after it.
const QString NotRefused = QStringLiteral(
    " AND NOT EXISTS (SELECT 1 FROM order_refusals r WHERE r.order_id = o.id AND r.driver_id = ?)");

// Unaccepted incoming orders of the caller's group from one partner source that this driver has
// not refused.
QJsonObject partnerList(Context &c, const QString &source)
{
    return list(
        c,
        QStringLiteral(
            "o.group_id = ? AND o.source = ? AND o.status = 'incoming' AND o.accepted = 0") +
            NotRefused,
        {c.groupId(), source, c.driverId()}, true);
}

// Reloads the order through orderRows so action replies carry the same shape as list rows; if no
// row with that id exists the data is an empty object.
QJsonObject changed(const Context &c, qint64 id, const QString &message = QString())
{
    const QJsonArray rows = Handlers::orderRows(c, QStringLiteral("o.id = ?"), {id}, SortKey, 1, 0);
    return Reply::ok(rows.isEmpty() ? QJsonValue(QJsonObject()) : rows.first(), message);
}

// An empty sources list accepts an order from any source; otherwise the order's source must be one
// of them.
QJsonObject accept(Context &c, const QStringList &sources)
{
    const qint64 id = c.id(QStringLiteral("id"));
    // The lookup, checks, update and history line all run inside one c.db.write callback.
    c.db.write([&] {
        const QJsonObject order = byId(c, id);
        if (!sources.isEmpty() &&
            !sources.contains(order.value(QLatin1String("source")).toString()))
            throw ClientError(QStringLiteral("Cette course ne peut pas être acceptée ici."));
        // Accepting an order already held by this driver returns without writing or adding
        // history, and the reply is the same as for a first accept.
        if (acceptedBy(order) == c.driverId())
            return;
        // Any other holder, or any status but incoming, refuses with 409 even if the order is
        // otherwise visible.
        if (acceptedBy(order) != 0 ||
            order.value(QLatin1String("status")).toString() != QLatin1String("incoming"))
            throw ClientError(
                QStringLiteral("Cette course a déjà été acceptée par un autre chauffeur."),
                QStringLiteral("409"));
        // offered_to is cleared so the order drops out of the get_jobs offers, which require
        // o.offered_to to match; the status stays incoming.
        c.db.exec(
            QStringLiteral(
                "UPDATE orders SET accepted = ?, offered_to = 0, updated_at = ? WHERE id = ?"),
            {c.driverId(), c.stamp(), id});
        QString extra;
        // The delay is noted only when sent and not "0", and at most 8 characters of it reach the
        // history text.
        if (c.has(QStringLiteral("delai")) && c.text(QStringLiteral("delai")) != QLatin1String("0"))
            extra = QStringLiteral(" (délai %1 min)").arg(c.text(QStringLiteral("delai")).left(8));
        Handlers::addHistory(
            c, id, QStringLiteral("Acceptée par ") + Handlers::driverName(c, c.driverId()) + extra);
    });
    return changed(c, id, QStringLiteral("La course vous a été attribuée."));
}

// A refusal hides the order from this driver in every list that uses NotRefused and withdraws a
// direct offer made to them.
QJsonObject refuse(Context &c, const QString &label)
{
    const qint64 id = c.id(QStringLiteral("id"));
    c.db.write([&] {
        byId(c, id);
        // OR IGNORE lets the insert skip a row that would break a table constraint instead of
        // failing the request; the history line below is still added each time.
        c.db.exec(QStringLiteral(
                      "INSERT OR IGNORE INTO order_refusals (order_id, driver_id) VALUES (?, ?)"),
                  {id, c.driverId()});
        // The offer is cleared only when it was made to this driver, so refusing cannot take away
        // an offer to someone else.
        c.db.exec(
            QStringLiteral("UPDATE orders SET offered_to = 0 WHERE id = ? AND offered_to = ?"),
            {id, c.driverId()});
        Handlers::addHistory(c, id, label + Handlers::driverName(c, c.driverId()));
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}});
}

// Only orders in an Active status can be canceled; the reason is stored as sent, possibly empty.
QJsonObject cancel(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    const QString reason = c.text(QStringLiteral("reason"));
    c.db.write([&] {
        const QJsonObject order = byId(c, id);
        if (!Active.contains(order.value(QLatin1String("status")).toString()))
            throw ClientError(QStringLiteral("Cette course est déjà terminée ou annulée."));
        c.db.exec(QStringLiteral("UPDATE orders SET status = 'canceled', cancel_reason = ?, "
                                 "updated_at = ? WHERE id = ?"),
                  {reason, c.stamp(), id});
        Handlers::addHistory(
            c, id, QStringLiteral("Annulée par ") + Handlers::driverName(c, c.driverId()));
    });
    return changed(c, id, QStringLiteral("La course a été annulée."));
}

QJsonObject setStatus(Context &c)
{
    // The code names the order's current step as an index into Cycle, with -1 meaning reset to
    // incoming.
    const QString code = c.required(QStringLiteral("status")).trimmed();
    bool ok = false;
    const int current = code.toInt(&ok);
    // Limiting the code to -1..3 keeps current + 1 within Cycle's five entries.
    if (!ok || current < -1 || current > 3)
        throw ClientError(QStringLiteral("Statut de course inconnu."));
    const qint64 id = c.id(QStringLiteral("id"));
    c.db.write([&] {
        const QJsonObject order = byId(c, id);
        const QString status = order.value(QLatin1String("status")).toString();
        if (!Active.contains(status))
            throw ClientError(QStringLiteral("Cette course est déjà terminée ou annulée."));
        // For example, code "2" (ready) gives Cycle.at(3), "onboard"; code "3" gives "finished".
        const QString next = current == -1 ? QStringLiteral("incoming") : Cycle.at(current + 1);
        c.db.exec(QStringLiteral("UPDATE orders SET status = ?, updated_at = ? WHERE id = ?"),
                  {next, c.stamp(), id});
        static const QHash<QString, QString> labels{
            {QStringLiteral("incoming"), QStringLiteral("Course réinitialisée")},
            {QStringLiteral("running"), QStringLiteral("Course démarrée")},
            {QStringLiteral("ready"), QStringLiteral("Prêt pour chargement")},
            {QStringLiteral("onboard"), QStringLiteral("Client à bord")},
            {QStringLiteral("finished"), QStringLiteral("Course terminée")}};
        Handlers::addHistory(c, id, labels.value(next));
        // Finishing frees the driver's account only when it is marked in_course; any other account
        // status is left alone.
        if (next == QLatin1String("finished") && current == 3)
            c.db.exec(
                QStringLiteral(
                    "UPDATE accounts SET status = 'free', status_updated_at = ? WHERE id = ? AND "
                    "status = 'in_course'"),
                {c.stamp(), c.driverId()});
    });
    return changed(c, id);
}

// This handler reads the order from "order_id", not "id", clears the holder and resets the status
// whatever it was; offered_to is not touched.
QJsonObject backToLoop(Context &c)
{
    const qint64 id = c.id(QStringLiteral("order_id"));
    c.db.write([&] {
        byId(c, id);
        c.db.exec(
            QStringLiteral(
                "UPDATE orders SET accepted = 0, status = 'incoming', updated_at = ? WHERE id = ?"),
            {c.stamp(), id});
        Handlers::addHistory(c, id,
                             QStringLiteral("Remise dans la boucle par ") +
                                 Handlers::driverName(c, c.driverId()));
    });
    return changed(c, id, QStringLiteral("La course a été remise dans la boucle."));
}

// The target must be a driver account in the caller's group or a partner linked by an accepted
// invitation.
QJsonObject transfer(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    const qint64 target = c.id(QStringLiteral("newdriver_id"));
    c.db.write([&] {
        byId(c, id);
        const bool sameGroup =
            c.db.number(
                QStringLiteral("SELECT count(*) FROM accounts WHERE id = ? AND kind = 'driver' "
                               "AND group_id = ?"),
                {target, c.groupId()}) > 0;
        // The invitation may have been sent by either side, so both directions are checked.
        const bool partner =
            c.db.number(QStringLiteral("SELECT count(*) FROM invitations WHERE status = 'accepted' "
                                       "AND ((inviter_id = ? AND invitee_id = ?) OR "
                                       "(inviter_id = ? AND invitee_id = ?))"),
                        {c.driverId(), target, target, c.driverId()}) > 0;
        if (!sameGroup && !partner)
            throw ClientError(QStringLiteral("Ce chauffeur ne peut pas recevoir la course."));
        // With accepted set to the target and transferred_from to the caller, the order shows in
        // the target's "received" list of commandes_transferees and in the caller's sent list.
        c.db.exec(QStringLiteral(
                      "UPDATE orders SET accepted = ?, transferred_from = ?, status = 'incoming', "
                      "updated_at = ? WHERE id = ?"),
                  {target, c.driverId(), c.stamp(), id});
        Handlers::addHistory(c, id,
                             QStringLiteral("Transférée à ") + Handlers::driverName(c, target));
    });
    return changed(c, id, QStringLiteral("La course a été transférée."));
}

// The group must exist; the order is released from its holder and reset to incoming in the new
// group.
QJsonObject reassignGroup(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    const qint64 group = c.id(QStringLiteral("transfer_group"));
    c.db.write([&] {
        byId(c, id);
        if (c.db.number(QStringLiteral("SELECT count(*) FROM groups WHERE id = ?"), {group}) == 0)
            throw ClientError(QStringLiteral("Ce groupe n'existe pas."));
        c.db.exec(
            QStringLiteral(
                "UPDATE orders SET group_id = ?, accepted = 0, status = 'incoming', updated_at = ? "
                "WHERE id = ?"),
            {group, c.stamp(), id});
        Handlers::addHistory(c, id, QStringLiteral("Réaffectée à un autre groupe"));
    });
    // Only the id is returned, not the reloaded row that the other actions send.
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("La course a été réaffectée."));
}

// deb '1' puts the order in the offers and commandes_globales of the group named as
// overflow_group_id of its own group; '0' takes it back.
QJsonObject overflow(Context &c, bool send)
{
    const qint64 id = c.id(QStringLiteral("id"));
    c.db.write([&] {
        byId(c, id);
        c.db.exec(QStringLiteral("UPDATE orders SET deb = ?, updated_at = ? WHERE id = ?"),
                  {send ? QStringLiteral("1") : QStringLiteral("0"), c.stamp(), id});
        Handlers::addHistory(c, id,
                             send ? QStringLiteral("Envoyée au groupe de débordement")
                                  : QStringLiteral("Reprise du débordement"));
    });
    return changed(c, id);
}

QJsonObject lateSms(Context &c)
{
    // The delay is read through c.id and must be exactly 5, 10, 15 or 20 minutes.
    const qint64 minutes = c.id(QStringLiteral("time"));
    if (minutes != 5 && minutes != 10 && minutes != 15 && minutes != 20)
        throw ClientError(
            QStringLiteral("Le retard annoncé doit être de 5, 10, 15 ou 20 minutes."));
    const qint64 id = c.id(QStringLiteral("id"));
    c.db.write([&] {
        // ownOrder reads the same "id" field as above; only a history line is written here.
        ownOrder(c);
        Handlers::addHistory(
            c, id, QStringLiteral("SMS de retard envoyé au client (%1 min)").arg(minutes));
    });
    return Reply::ok(QJsonObject(), QStringLiteral("Le client a été prévenu de votre retard."));
}

QString amount(const Context &c, const QString &field)
{
    // A comma is taken as the decimal point, so "12,5" parses as 12.5 and is returned as "12.50".
    const QString text = c.required(field).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The range 0 to 100000 is inclusive; text that does not parse fails with the field's name in
    // the message.
    if (!ok || value < 0 || value > 100000)
        throw ClientError(QStringLiteral("Le montant « %1 » n'est pas valide.").arg(field));
    return QString::number(value, 'f', 2);
}

// The karhoo flag only decides whether an invoice may be created; the price and its details are
// saved either way.
QJsonObject savePrice(Context &c, bool karhoo)
{
    const qint64 id = c.id(QStringLiteral("id"));
    const QString price = amount(c, QStringLiteral("price"));
    c.db.write([&] {
        const QJsonObject order = ownOrder(c);
        // Company, info, tolls and tickets are stored as sent, overwriting earlier values on each
        // save.
        c.db.exec(QStringLiteral("UPDATE orders SET price = ?, company_id = ?, price_info = ?, "
                                 "peage = ?, nb_tickets = ?, "
                                 "updated_at = ? WHERE id = ?"),
                  {price, c.text(QStringLiteral("company")), c.text(QStringLiteral("info")),
                   c.text(QStringLiteral("peages")), c.text(QStringLiteral("ticket")), c.stamp(),
                   id});
        // Invoiced rides ("Facturation") wait in the invoicing list.
        if (!karhoo && order.value(QLatin1String("payment")).toString() == QLatin1String("3") &&
            c.db.number(QStringLiteral("SELECT count(*) FROM invoices WHERE order_id = ?"), {id}) ==
                0) {
            const QString account =
                c.db.value(QStringLiteral("SELECT name FROM companies WHERE id = ?"),
                           {c.text(QStringLiteral("company"))});
            // The invoice number is "F", the current year and month, a dash and the order id, so
            // order 42 gets F<yyyyMM>-42.
            c.db.exec(
                QStringLiteral("INSERT INTO invoices (driver_id, order_id, number, ttc, timestamp, "
                               "invoice_type, "
                               "paid, account) VALUES (?, ?, ?, ?, ?, '1', '0', ?)"),
                {c.driverId(), id,
                 QStringLiteral("F%1-%2").arg(c.now.toString(QStringLiteral("yyyyMM"))).arg(id),
                 price, c.stamp(), account});
        }
        Handlers::addHistory(c, id, QStringLiteral("Prix enregistré : %1 €").arg(price));
    });
    return changed(c, id, QStringLiteral("Le prix a été enregistré."));
}

// The transaction and price are written before the reply is chosen, so a payment needing
// authentication is already stored as pending when the 402 reply goes out.
QJsonObject cardPayment(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    const QString price = amount(c, QStringLiteral("price"));
    // Amounts of 50 € and more need the cardholder's authentication.
    const bool strong = price.toDouble() >= 50;
    // Two random 64-bit values in hex, each left-padded to 16 digits, give a 32-character
    // reference that also forms the authentication URL.
    const QString ref = QString::fromLatin1(
        QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0') +
        QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0'));
    c.db.write([&] {
        ownOrder(c);
        // Fees are 1.5% of the amount, so 80.00 gives "1.20"; state is pending for amounts needing
        // authentication and accepted otherwise.
        c.db.exec(
            QStringLiteral("INSERT INTO card_transactions (driver_id, order_id, amount, fees, "
                           "info, peages, kind, "
                           "state, ref, timestamp) VALUES (?, ?, ?, ?, ?, ?, 'payment', ?, ?, ?)"),
            {c.driverId(), id, price, QString::number(price.toDouble() * 0.015, 'f', 2),
             c.text(QStringLiteral("info")), c.text(QStringLiteral("peages")),
             strong ? QStringLiteral("pending") : QStringLiteral("accepted"), ref, c.stamp()});
        c.db.exec(QStringLiteral("UPDATE orders SET price = ?, updated_at = ? WHERE id = ?"),
                  {price, c.stamp(), id});
        Handlers::addHistory(c, id, QStringLiteral("Paiement par carte : %1 €").arg(price));
    });
    if (strong) {
        QJsonObject reply =
            Reply::error(QStringLiteral("Le paiement doit être authentifié par le client."),
                         QStringLiteral("402"));
        // The client is sent to the public URL followed by /3ds/ and the reference stored with the
        // transaction.
        reply.insert(QStringLiteral("url"), c.config.publicUrl + QStringLiteral("/3ds/") + ref);
        return reply;
    }
    return changed(c, id, QStringLiteral("Le paiement a été accepté."));
}

QJsonObject orderDetails(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    // The lookup runs first so an order outside reach is handled by Rules::order before the row is
    // read.
    byId(c, id);
    QJsonObject row =
        Handlers::orderRows(c, QStringLiteral("o.id = ?"), {id}, SortKey, 1, 0).first().toObject();
    // The call the order was taken from: its fields beside the order's.
    const qint64 callId = row.value(QLatin1String("call_id")).toString().toLongLong();
    const QJsonArray calls =
        callId ? Handlers::callRows(c, QStringLiteral("c.id = ?"), {callId}, 1, 0) : QJsonArray();
    if (!calls.isEmpty()) {
        const QJsonObject call = calls.first().toObject();
        // The call's status is renamed call_status; other call fields are added only where the
        // order has no field of that name, so order values win.
        for (auto it = call.begin(); it != call.end(); ++it) {
            if (it.key() == QLatin1String("status"))
                row.insert(QStringLiteral("call_status"), it.value());
            else if (!row.contains(it.key()))
                row.insert(it.key(), it.value());
        }
    }
    return Reply::ok(row);
}

QJsonObject history(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    byId(c, id);
    // Rows come in insertion order of the history table, oldest first.
    return Reply::ok(
        c.db.rows(QStringLiteral(
                      "SELECT timestamp, action FROM order_history WHERE order_id = ? ORDER BY id"),
                  {id}));
}

QJsonObject price(Context &c)
{
    // Only price-related fields are returned; is_france_taxi is "1" exactly when the source is
    // francetaxi.
    const QJsonObject order = byId(c, c.id(QStringLiteral("id")));
    return Reply::ok(
        QJsonObject{{QStringLiteral("order_id"), order.value(QLatin1String("id"))},
                    {QStringLiteral("price"), order.value(QLatin1String("price"))},
                    {QStringLiteral("comment"), order.value(QLatin1String("price_info"))},
                    {QStringLiteral("company_id"), order.value(QLatin1String("company_id"))},
                    {QStringLiteral("nb_tickets"), order.value(QLatin1String("nb_tickets"))},
                    {QStringLiteral("peage"), order.value(QLatin1String("peage"))},
                    {QStringLiteral("is_france_taxi"),
                     order.value(QLatin1String("source")).toString() == QLatin1String("francetaxi")
                         ? QStringLiteral("1")
                         : QStringLiteral("0")},
                    {QStringLiteral("payment"), order.value(QLatin1String("payment"))}});
}

// Overflow offers are unaccepted incoming orders marked deb '1' from groups whose overflow group
// is the caller's; direct offers are those with offered_to set to this driver; both are capped at
// 5 and skip refused orders.
QJsonObject offers(Context &c, bool overflowGroup)
{
    QJsonArray rows =
        overflowGroup
            ? Handlers::orderRows(
                  c,
                  QStringLiteral(
                      "o.deb = '1' AND o.accepted = 0 AND o.status = 'incoming' AND o.group_id IN "
                      "(SELECT id FROM groups WHERE overflow_group_id = ?)") +
                      NotRefused,
                  {c.groupId(), c.driverId()}, SortKey, 5, 0)
            : Handlers::orderRows(
                  c,
                  QStringLiteral("o.offered_to = ? AND o.accepted = 0 AND o.status = 'incoming'") +
                      NotRefused,
                  {c.driverId(), c.driverId()}, SortKey, 5, 0);
    // A fresh offer gets two minutes from now; the client reads dd-MM-yyyy.
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        // The deadline is computed per request and not stored, so an order without
        // acceptable_until gets a new two-minute window on each poll.
        if (row.value(QLatin1String("acceptable_until")).toString().isEmpty())
            row.insert(QStringLiteral("acceptable_until"),
                       c.now.addSecs(120).toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
        rows.replace(i, row);
    }
    return Reply::ok(rows);
}

QString validDate(const Context &c)
{
    const QString date = c.required(QStringLiteral("date")).trimmed();
    // The format is strict: two-digit day and month and a real calendar date are required.
    if (!QDate::fromString(date, QStringLiteral("dd/MM/yyyy")).isValid())
        throw ClientError(QStringLiteral("La date doit être au format jj/mm/aaaa."));
    return date;
}

QString validHour(const Context &c)
{
    const QString hour = c.required(QStringLiteral("hour")).trimmed();
    // Hours must be two-digit 24-hour HH:mm with a valid time.
    if (!QTime::fromString(hour, QStringLiteral("HH:mm")).isValid())
        throw ClientError(QStringLiteral("L'heure doit être au format hh:mm."));
    return hour;
}

QString extraJson(const Context &c, QJsonObject base = {})
{
    // Only the extra fields present in the request overwrite base; keys already in base and absent
    // from the request are kept.
    for (const QString &f : ExtraFields)
        if (c.has(f))
            base.insert(f, c.text(f));
    // vehicule_type wins when both spellings are sent, and the value is always stored under
    // vehicule_type.
    const QString type = c.has(QStringLiteral("vehicule_type"))
                             ? c.text(QStringLiteral("vehicule_type"))
                             : c.text(QStringLiteral("vehicle_type"));
    if (c.has(QStringLiteral("vehicule_type")) || c.has(QStringLiteral("vehicle_type")))
        base.insert(QStringLiteral("vehicule_type"), type);
    return QString::fromUtf8(QJsonDocument(base).toJson(QJsonDocument::Compact));
}

QJsonObject createOrder(Context &c)
{
    // ASAP is matched case-insensitively; any other type is a scheduled order.
    const bool asap =
        c.text(QStringLiteral("type")).compare(QLatin1String("ASAP"), Qt::CaseInsensitive) == 0;
    // An ASAP order with no date or hour uses the current date or time; otherwise both must pass
    // the strict format checks.
    const QString date = asap && c.text(QStringLiteral("date")).trimmed().isEmpty()
                             ? c.now.toString(QStringLiteral("dd/MM/yyyy"))
                             : validDate(c);
    const QString hour = asap && c.text(QStringLiteral("hour")).trimmed().isEmpty()
                             ? c.now.toString(QStringLiteral("HH:mm"))
                             : validHour(c);
    const QString origin = c.required(QStringLiteral("origin"));
    const QString accepted = c.text(QStringLiteral("accepted")).trimmed();
    // accepted may be empty, "0" or the caller's own id; assigning anyone else fails with 403.
    if (!accepted.isEmpty() && accepted != QString::number(c.driverId()) &&
        accepted != QLatin1String("0"))
        throw ClientError(QStringLiteral("Vous ne pouvez attribuer une course qu'à vous-même."),
                          QStringLiteral("403"));
    const bool mine = !accepted.isEmpty() && accepted != QLatin1String("0");
    // started only has effect on an order the caller assigns to themselves, and makes it start as
    // running.
    const bool started = mine && c.text(QStringLiteral("started")) == QLatin1String("1");
    const qint64 id = c.db.write([&] {
        // Values follow the column list in order; both branches of the group_id choice yield the
        // caller's group, so new orders always land there with source 'internal'.
        const qint64 newId = c.db.exec(
            QStringLiteral(
                "INSERT INTO orders (group_id, source, job_type, date, hour, origin, dest, "
                "firstname, lastname, "
                "email, phone, civ, obs, payment, status, accepted, client_id, call_id, people, "
                "children, "
                "suitcase, private_job, sector, company_id, extra, created_at, updated_at) VALUES "
                "(?, 'internal', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?)"),
            {c.has(QStringLiteral("group_id")) &&
                     c.text(QStringLiteral("group_id")).toLongLong() == c.groupId()
                 ? c.groupId()
                 : c.groupId(),
             asap ? QStringLiteral("asap") : QStringLiteral("scheduled"),
             date,
             hour,
             origin,
             c.text(QStringLiteral("dest")),
             c.text(QStringLiteral("firstname")),
             c.text(QStringLiteral("lastname")),
             c.text(QStringLiteral("email")),
             c.text(QStringLiteral("phone")),
             c.text(QStringLiteral("civ")),
             c.text(QStringLiteral("obs")),
             c.text(QStringLiteral("payment"), QStringLiteral("1")),
             started ? QStringLiteral("running") : QStringLiteral("incoming"),
             mine ? c.driverId() : 0,
             c.integer(QStringLiteral("user_id"), 0),
             c.integer(QStringLiteral("call_id"), 0),
             c.text(QStringLiteral("people"), QStringLiteral("1")),
             c.text(QStringLiteral("children"), QStringLiteral("0")),
             c.text(QStringLiteral("suitcase"), QStringLiteral("0")),
             c.text(QStringLiteral("private_job"), QStringLiteral("0")),
             c.text(QStringLiteral("sector"), QStringLiteral("0")),
             c.text(QStringLiteral("company")),
             extraJson(c),
             c.stamp(),
             c.stamp()});
        Handlers::addHistory(c, newId,
                             QStringLiteral("Créée par ") + Handlers::driverName(c, c.driverId()));
        // Returning the new id makes c.db.write yield it, so the reply can reload the row after
        // the write.
        return newId;
    });
    return changed(c, id, QStringLiteral("La course a bien été enregistrée."));
}

QJsonObject updateOrder(Context &c)
{
    // This handler takes the order from "order_id"; column names come only from the fixed list
    // below, never from request keys.
    const qint64 id = c.id(QStringLiteral("order_id"));
    c.db.write([&] {
        const QJsonObject order = byId(c, id);
        QStringList sets;
        QVariantList params;
        for (const char *field :
             {"origin", "dest", "firstname", "lastname", "email", "phone", "civ", "obs", "payment",
              "people", "children", "suitcase", "private_job", "sector"}) {
            const QString name = QLatin1String(field);
            // Only fields present in the request are changed, so a partial form leaves the others
            // as they are.
            if (c.has(name)) {
                sets << name + QStringLiteral(" = ?");
                params << c.text(name);
            }
        }
        if (c.has(QStringLiteral("date"))) {
            sets << QStringLiteral("date = ?");
            params << validDate(c);
        }
        if (c.has(QStringLiteral("hour"))) {
            sets << QStringLiteral("hour = ?");
            params << validHour(c);
        }
        // extra and updated_at are always set, so the statement never has an empty SET list; the
        // id is pushed last to match the WHERE placeholder.
        sets << QStringLiteral("extra = ?") << QStringLiteral("updated_at = ?");
        // The stored extra JSON is parsed and used as the base; empty or invalid text gives an
        // empty object, and request fields then overwrite its keys.
        params << extraJson(c, QJsonDocument::fromJson(
                                   order.value(QLatin1String("extra")).toString().toUtf8())
                                   .object())
               << c.stamp() << id;
        c.db.exec(QStringLiteral("UPDATE orders SET ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE id = ?"),
                  params);
        Handlers::addHistory(
            c, id, QStringLiteral("Modifiée par ") + Handlers::driverName(c, c.driverId()));
    });
    return changed(c, id, QStringLiteral("La course a bien été modifiée."));
}

QJsonObject note(Context &c, const QString &label)
{
    // Checks that the call belongs to the caller's group and fails with 404 otherwise; nothing is
    // written.
    const qint64 id = c.id(QStringLiteral("call_id"));
    if (c.db.number(QStringLiteral("SELECT count(*) FROM calls WHERE id = ? AND group_id = ?"),
                    {id, c.groupId()}) == 0)
        throw ClientError(QStringLiteral("Cet appel n'existe pas."), QStringLiteral("404"));
    return Reply::ok(QJsonObject{{QStringLiteral("call_id"), QString::number(id)}}, label);
}

} // namespace

// where and orderBy are spliced into the SQL text, so callers pass only fixed clauses and send
// request values through params; limit and offset are appended last for LIMIT ? OFFSET ?.
QJsonArray Handlers::orderRows(const Context &c, const QString &where, const QVariantList &params,
                               const QString &orderBy, int limit, int offset)
{
    QVariantList all = params;
    all << limit << offset;
    // The accepting driver's account is joined only when accepted is above 0, so unaccepted orders
    // get empty strings for the driver columns.
    QJsonArray rows = c.db.rows(
        QStringLiteral(
            "SELECT o.*, o.id AS idc, o.source AS order_type, o.call_id AS 'call', "
            "CASE WHEN o.source = 'karhoo' THEN '1' ELSE '0' END AS isKarhoo, "
            "CASE WHEN o.source = 'letaxi' THEN '1' ELSE '0' END AS is_letaxi, "
            "CASE WHEN o.deb = '1' THEN '#9B51E0' ELSE '' END AS deb_color, "
            "coalesce(d.firstname || ' ' || d.lastname, '') AS driver_name, coalesce(d.phone, '') "
            "AS driver_tel, "
            "coalesce(d.firstname, '') AS driver_firstname, coalesce(d.latitude, '') AS "
            "driver_latitude, "
            "coalesce(d.longitude, '') AS driver_longitude, "
            "coalesce(json_extract(d.profile, '$.car'), '') AS car_name, "
            "coalesce(json_extract(d.profile, '$.reg'), '') AS car_plate "
            "FROM orders o LEFT JOIN accounts d ON d.id = o.accepted AND o.accepted > 0 WHERE ") +
            where + QStringLiteral(" ORDER BY ") + orderBy + QStringLiteral(" LIMIT ? OFFSET ?"),
        all);
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        // The raw extra JSON is taken out of the row and its keys are merged only where the row
        // has no column of that name, so table columns win.
        const QJsonObject extra =
            QJsonDocument::fromJson(row.take(QLatin1String("extra")).toString().toUtf8()).object();
        for (auto it = extra.begin(); it != extra.end(); ++it)
            if (!row.contains(it.key()))
                row.insert(it.key(), it.value());
        // Missing extra fields and vehicule_type are filled with empty strings, so each row
        // carries every key whatever was stored.
        for (const QString &f : ExtraFields)
            if (!row.contains(f))
                row.insert(f, QString());
        if (!row.contains(QLatin1String("vehicule_type")))
            row.insert(QStringLiteral("vehicule_type"), QString());
        // car is set from the driver's profile car name, replacing any car value from the table or
        // extra.
        row.insert(QStringLiteral("car"), row.value(QLatin1String("car_name")));
        // Driver-side rows name the group's client "user_id".
        row.insert(QStringLiteral("user_id"), row.value(QLatin1String("client_id")));
        row.insert(QStringLiteral("estimate"), row.value(QLatin1String("estimate")));
        rows.replace(i, row);
    }
    return rows;
}

void Handlers::addHistory(const Context &c, qint64 orderId, const QString &action)
{
    // Each entry is stamped with the request's stamp, so all lines written in one request share
    // one time.
    c.db.exec(
        QStringLiteral("INSERT INTO order_history (order_id, timestamp, action) VALUES (?, ?, ?)"),
        {orderId, c.stamp(), action});
}

QString Handlers::driverName(const Context &c, qint64 driverId)
{
    // The name is first name, a space and last name of the account with that id.
    return c.db.value(
        QStringLiteral("SELECT firstname || ' ' || lastname FROM accounts WHERE id = ?"),
        {driverId});
}

void Handlers::addOrders(Routes &r)
{
    // Every route is registered for Access::Driver with its own reach, keyed by the route name.
    const auto route = [&r](const char *name, Reach reach, Handler h) {
        r.insert(QLatin1String(name), {std::move(h), {Access::Driver, reach}});
    };
    // The driver's own orders in any active status, unpaged.
    route("commandes_prevu", Reach::Own, [](Context &c) {
        return list(c,
                    QStringLiteral(
                        "o.accepted = ? AND o.status IN ('incoming','running','ready','onboard')"),
                    {c.driverId()}, false);
    });
    // Unaccepted incoming internal and extern orders of the group that this driver has not
    // refused.
    route("commandes_a_venir_all", Reach::Group, [](Context &c) {
        return list(
            c,
            QStringLiteral(
                "o.group_id = ? AND o.accepted = 0 AND o.status = 'incoming' AND o.source IN "
                "('internal','extern')") +
                NotRefused,
            {c.groupId(), c.driverId()}, true);
    });
    // The group's active orders plus deb '1' orders from groups whose overflow group is this one.
    route("commandes_globales", Reach::Partners, [](Context &c) {
        return list(
            c,
            QStringLiteral(
                "(o.group_id = ? OR (o.deb = '1' AND o.group_id IN (SELECT id FROM groups WHERE "
                "overflow_group_id = ?))) AND o.status IN "
                "('incoming','running','ready','onboard')"),
            {c.groupId(), c.groupId()}, true);
    });
    route("commandes_terminees", Reach::Own, [](Context &c) {
        // Status "2" lists canceled orders and anything else finished ones; a driver_search field
        // lists both, newest first either way.
        const QString status = c.text(QStringLiteral("status")) == QLatin1String("2")
                                   ? QStringLiteral("canceled")
                                   : QStringLiteral("finished");
        if (c.has(QStringLiteral("driver_search")))
            return list(c, QStringLiteral("o.accepted = ? AND o.status IN ('finished','canceled')"),
                        {c.driverId()}, true, true);
        return list(c, QStringLiteral("o.accepted = ? AND o.status = ?"), {c.driverId(), status},
                    true, true);
    });
    route("commandes_transferees", Reach::Group, [](Context &c) {
        // received=1 lists orders transferred to this driver that are still incoming; otherwise
        // the group's unaccepted extern orders and orders this driver transferred away.
        if (c.text(QStringLiteral("received")) == QLatin1String("1"))
            return list(c,
                        QStringLiteral(
                            "o.accepted = ? AND o.transferred_from > 0 AND o.status = 'incoming'"),
                        {c.driverId()}, true);
        return list(
            c,
            QStringLiteral("((o.group_id = ? AND o.source = 'extern' AND o.accepted = 0) OR "
                           "o.transferred_from = ?) AND o.status = 'incoming'"),
            {c.groupId(), c.driverId()}, true);
    });
    route("get_jobs", Reach::Own, [](Context &c) { return offers(c, false); });
    route("get_jobs_debordement", Reach::Partners, [](Context &c) { return offers(c, true); });
    route("karhoo_jobs", Reach::Group,
          [](Context &c) { return partnerList(c, QStringLiteral("karhoo")); });
    route("get_france_taxi", Reach::Group,
          [](Context &c) { return partnerList(c, QStringLiteral("francetaxi")); });
    route("get_galacsi", Reach::Group,
          [](Context &c) { return partnerList(c, QStringLiteral("galacsi")); });
    route("get_ima_jobs", Reach::Group,
          [](Context &c) { return partnerList(c, QStringLiteral("ima")); });
    route("get_letaxi", Reach::Group,
          [](Context &c) { return partnerList(c, QStringLiteral("letaxi")); });
    route("order_details", Reach::OrderSee, orderDetails);
    route("get_history", Reach::OrderSee, history);
    route("get_price", Reach::OrderSee, price);
    // accept_job takes an order from any source; the routes below accept only their own partner's
    // orders.
    route("accept_job", Reach::OrderTake, [](Context &c) { return accept(c, {}); });
    route("accept_karhoo", Reach::OrderTake,
          [](Context &c) { return accept(c, {QStringLiteral("karhoo")}); });
    route("accept_france_taxi", Reach::OrderTake,
          [](Context &c) { return accept(c, {QStringLiteral("francetaxi")}); });
    route("accept_galacsi", Reach::OrderTake,
          [](Context &c) { return accept(c, {QStringLiteral("galacsi")}); });
    route("accept_ima_job", Reach::OrderTake,
          [](Context &c) { return accept(c, {QStringLiteral("ima")}); });
    route("accept_letaxi", Reach::OrderTake,
          [](Context &c) { return accept(c, {QStringLiteral("letaxi")}); });
    route("reject_job", Reach::OrderTake,
          [](Context &c) { return refuse(c, QStringLiteral("Refusée par ")); });
    // A candidacy only adds a history line; the order's holder and status are unchanged.
    route("candidate", Reach::OrderTake, [](Context &c) {
        const qint64 id = c.id(QStringLiteral("id"));
        c.db.write([&] {
            byId(c, id);
            Handlers::addHistory(
                c, id, QStringLiteral("Candidature de ") + Handlers::driverName(c, c.driverId()));
        });
        return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                         QStringLiteral("Votre candidature a été transmise."));
    });
    route("reject_galacsi", Reach::OrderTake,
          [](Context &c) { return refuse(c, QStringLiteral("Refusée (Galacsi) par ")); });
    route("letaxi_reject", Reach::OrderTake,
          [](Context &c) { return refuse(c, QStringLiteral("Refusée (le.taxi) par ")); });
    // Three route names share the same cancel handler and reach.
    route("cancel_driver_order", Reach::OrderCancel, cancel);
    route("cancel_karhoo", Reach::OrderCancel, cancel);
    route("letaxi_cancel_job", Reach::OrderCancel, cancel);
    // These actions need OrderHold reach, while transfers, group changes and overflow need
    // OrderManage.
    route("set_status", Reach::OrderHold, setStatus);
    route("back_to_loop", Reach::OrderHold, backToLoop);
    route("transfer_job", Reach::OrderManage, transfer);
    route("reassign_group", Reach::OrderManage, reassignGroup);
    route("debordement_send", Reach::OrderManage, [](Context &c) { return overflow(c, true); });
    route("debordement_back", Reach::OrderManage, [](Context &c) { return overflow(c, false); });
    route("send_late_sms", Reach::OrderHold, lateSms);
    route("save_price", Reach::OrderHold, [](Context &c) { return savePrice(c, false); });
    route("save_price_karhoo", Reach::OrderHold, [](Context &c) { return savePrice(c, true); });
    route("card_payment", Reach::OrderHold, cardPayment);
    route("voice_order_init", Reach::Group,
          [](Context &c) { return note(c, QStringLiteral("Commande vocale prête.")); });
    // Creation needs only group reach, since the order is always put in the caller's group.
    route("order", Reach::Group, createOrder);
    // Editing uses the same OrderCancel reach as the cancel routes.
    route("update_order", Reach::OrderCancel, updateOrder);
}
