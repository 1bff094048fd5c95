// Invoices of invoiced rides and the card payments taken in the taxi.
#include "database.h"
#include "handlers.h"

namespace {

// Sums the driver's unpaid invoices. ttc is cast to REAL so text amounts add up as numbers, and
// coalesce turns the NULL sum of an empty set into 0. printf then formats the result with two
// decimals, so amounts "12.5" and "7" give "19.50", and no unpaid invoice gives "0.00".
QJsonObject waiting(Context &c)
{
    const QJsonObject totals =
        c.db.row(QStringLiteral("SELECT count(*) AS total, printf('%.2f', coalesce(sum(CAST(ttc AS "
                                "REAL)), 0)) AS total_amount "
                                "FROM invoices WHERE driver_id = ? AND paid = '0'"),
                 {c.driverId()});
    // The totals row is the reply body and is also copied to the top-level keys total and
    // total_amount, so a client can read either place.
    QJsonObject reply = Reply::ok(totals);
    reply.insert(QStringLiteral("total"), totals.value(QLatin1String("total")));
    reply.insert(QStringLiteral("total_amount"), totals.value(QLatin1String("total_amount")));
    return reply;
}

QJsonObject invoices(Context &c)
{
    // Sorted newest first, with id breaking ties so that page boundaries stay stable when several
    // invoices share a timestamp.
    const auto [rows, offset] = c.paging();
    QJsonObject reply = Reply::ok(c.db.rows(
        QStringLiteral(
            "SELECT i.id, i.order_id, i.number, i.ttc AS TTC, i.cb_fees, i.account, i.timestamp, "
            "i.invoice_type, i.paid, i.sent_at FROM invoices i WHERE i.driver_id = ? "
            "ORDER BY i.timestamp DESC, i.id DESC LIMIT ? OFFSET ?"),
        {c.driverId(), rows, offset}));
    // The count covers all of the driver's invoices, not just this page, so the client can work
    // out how many pages there are.
    reply.insert(QStringLiteral("total"),
                 c.db.value(QStringLiteral("SELECT count(*) FROM invoices WHERE driver_id = ?"),
                            {c.driverId()}));
    return reply;
}

QJsonObject transactions(Context &c)
{
    const auto [rows, offset] = c.paging();
    // Card payments are renamed to the invoice columns (number is "CB" followed by the id, amount
    // becomes TTC, fees becomes cb_fees, info becomes account), so one list view can show both
    // kinds. paid is '1' only for state 'accepted', and only rows of kind 'payment' are listed. No
    // total is returned here.
    return Reply::ok(c.db.rows(
        QStringLiteral(
            "SELECT t.id, t.order_id, 'CB' || t.id AS number, t.amount AS TTC, t.fees AS cb_fees, "
            "t.info AS account, "
            "t.timestamp, 'cb' AS invoice_type, CASE WHEN t.state = 'accepted' THEN '1' ELSE '0' "
            "END AS paid, "
            "t.state FROM card_transactions t WHERE t.driver_id = ? AND t.kind = 'payment' "
            "ORDER BY t.timestamp DESC, t.id DESC LIMIT ? OFFSET ?"),
        {c.driverId(), rows, offset}));
}

QJsonObject send(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    // The type is trimmed and cut to 16 characters before it is stored.
    const QString type = c.required(QStringLiteral("invoice_type")).trimmed().left(16);
    c.db.write([&] {
        // The driver_id condition lets a driver mark only their own invoices. Zero changed rows
        // therefore means the id is unknown or belongs to another driver, and both cases are
        // reported as 404.
        c.db.exec(
            QStringLiteral(
                "UPDATE invoices SET invoice_type = ?, sent_at = ? WHERE id = ? AND driver_id = ?"),
            {type, c.stamp(), id, c.driverId()});
        if (c.db.changes() == 0)
            throw ClientError(QStringLiteral("Cette facture n'existe pas."), QStringLiteral("404"));
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("La facture a été envoyée."));
}

} // namespace

void Handlers::addInvoicing(Routes &r)
{
    // Each route added here needs driver access and uses Reach::Own.
    const auto route = [&r](const char *name, Reach reach, Handler h) {
        r.insert(QLatin1String(name), {std::move(h), {Access::Driver, reach}});
    };
    route("get_attente_facturation", Reach::Own, waiting);
    route("get_facturees", Reach::Own, invoices);
    route("get_card_transactions", Reach::Own, transactions);
    route("send_invoice_driver", Reach::Own, send);
}
