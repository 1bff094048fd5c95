// The phone desk: calls with their steps and listeners, calls to handle,
// call-backs and the desk's statistics.
#include "database.h"
#include "dispatchserver.h"
#include "handlers.h"

namespace {

// Serves either one call by id or a paged, filtered list of the group's calls. Every branch puts
// the group condition first, so its value lines up with the first placeholder.
QJsonObject calls(Context &c)
{
    // A present but blank id falls through to the list, so an empty id field behaves as no id at
    // all. The single-call path ignores paging and asks for exactly one row.
    if (c.has(QStringLiteral("id")) && !c.text(QStringLiteral("id")).trimmed().isEmpty())
        return Reply::ok(Handlers::callRows(c, QStringLiteral("c.group_id = ? AND c.id = ?"),
                                            {c.groupId(), c.id(QStringLiteral("id"))}, 1, 0));
    QString where = QStringLiteral("c.group_id = ?");
    QVariantList params{c.groupId()};
    const QString phone = c.text(QStringLiteral("phone")).trimmed();
    // instr does a substring match, so a partial number such as the last four digits finds every
    // call whose client number contains them.
    if (!phone.isEmpty()) {
        where += QStringLiteral(" AND instr(c.tel_client, ?) > 0");
        params << phone;
    }
    const QString date = c.text(QStringLiteral("date")).trimmed(); // dd/MM/yyyy
    // The date arrives as day/month/year and is rewritten as year-month-day. The query compares it
    // with the first ten characters of the stored timestamp, which therefore must begin with the
    // date in that order.
    if (!date.isEmpty()) {
        const QDate day = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
        if (!day.isValid())
            throw ClientError(QStringLiteral("La date doit être au format jj/mm/aaaa."));
        where += QStringLiteral(" AND substr(c.timestamp_incomming_call, 1, 10) = ?");
        params << day.toString(QStringLiteral("yyyy-MM-dd"));
    }
    // paging() yields the row count and offset that callRows binds as its last two values.
    const auto [rows, offset] = c.paging();
    return Reply::ok(Handlers::callRows(c, where, params, rows, offset));
}

QJsonObject toHandle(Context &c)
{
    const auto [rows, offset] = c.paging();
    // The subquery limits the list to calls flagged in calls_to_handle for this group. Because the
    // test is IN, each call appears at most once however many flag rows point at it.
    QJsonArray list = Handlers::callRows(
        c, QStringLiteral("c.id IN (SELECT call_id FROM calls_to_handle WHERE group_id = ?)"),
        {c.groupId()}, rows, offset);
    return Reply::ok(list);
}

QJsonObject addToHandle(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    // The existence check runs inside the same write as the insert, so a missing id or a call from
    // another group fails with 404 and nothing is stored.
    c.db.write([&] {
        if (c.db.number(QStringLiteral("SELECT count(*) FROM calls WHERE id = ? AND group_id = ?"),
                        {id, c.groupId()}) == 0)
            throw ClientError(QStringLiteral("Cet appel n'existe pas."), QStringLiteral("404"));
        // name and timestamp are stored as the client sent them, unchecked. OR REPLACE lets a
        // repeated flag overwrite the earlier row, rather than fail, wherever the table's unique
        // key collides.
        c.db.exec(QStringLiteral("INSERT OR REPLACE INTO calls_to_handle (call_id, group_id, "
                                 "driver_id, name, timestamp) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {id, c.groupId(), c.driverId(), c.text(QStringLiteral("name")),
                   c.text(QStringLiteral("timestamp"))});
    });
    return Reply::ok(QJsonObject(), QStringLiteral("L'appel a été ajouté aux appels à traiter."));
}

QJsonObject deleteToHandle(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    // Only a missing call gives 404. Deleting a flag that was never set still succeeds, with no
    // row removed.
    c.db.write([&] {
        if (c.db.number(QStringLiteral("SELECT count(*) FROM calls WHERE id = ? AND group_id = ?"),
                        {id, c.groupId()}) == 0)
            throw ClientError(QStringLiteral("Cet appel n'existe pas."), QStringLiteral("404"));
        c.db.exec(QStringLiteral("DELETE FROM calls_to_handle WHERE call_id = ? AND group_id = ?"),
                  {id, c.groupId()});
    });
    return Reply::ok();
}

QJsonObject callRequest(Context &c)
{
    const QString number = c.required(QStringLiteral("client_number")).trimmed();
    // Length is measured after trimming, so surrounding spaces do not count toward the
    // 32-character limit.
    if (number.size() > 32)
        throw ClientError(QStringLiteral("Numéro de téléphone trop long."));
    c.db.write([&] {
        c.db.exec(QStringLiteral("INSERT INTO call_requests (group_id, driver_id, client_number, "
                                 "created_at) VALUES (?, ?, ?, ?)"),
                  {c.groupId(), c.driverId(), number, c.stamp()});
    });
    return Reply::ok(QJsonObject{{QStringLiteral("client_number"), number}});
}

// Call-backs: the requests to call a client back, as call rows.
QJsonObject rappels(Context &c)
{
    // The inner join on accounts keeps only requests whose driver has an account row. The left
    // join on clients leaves names and user_id empty for numbers not in the group's client list.
    // Only the 100 newest requests with done = '0' are returned.
    QJsonArray rows = c.db.rows(
        QStringLiteral(
            "SELECT r.id, r.client_number AS tel_client, r.created_at AS timestamp_incomming_call, "
            "coalesce(k.firstname, '') AS firstname, coalesce(k.lastname, '') AS lastname, "
            "coalesce(k.id, '') AS user_id, d.firstname AS driver_firstname, d.lastname AS "
            "driver_lastname, "
            "d.firstname AS taxi_decroche_firstname, d.surname AS driver_surname, 'rappel' AS "
            "status "
            "FROM call_requests r JOIN accounts d ON d.id = r.driver_id "
            "LEFT JOIN clients k ON k.phone = r.client_number AND k.group_id = r.group_id "
            "WHERE r.group_id = ? AND r.done = '0' ORDER BY r.id DESC LIMIT 100"),
        {c.groupId()});
    // Each request row is padded with the remaining fields a callRows row carries, set to empty or
    // zero values. Both lists then have the same keys and can be shown the same way.
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        for (const char *k : {"timestamp_taxi_decroche", "taxi_raccroche_timestamp", "file_url",
                              "filename", "deb_color"})
            row.insert(QLatin1String(k), QString());
        row.insert(QStringLiteral("duration"), QStringLiteral("0"));
        row.insert(QStringLiteral("waiting_time"), QStringLiteral("0"));
        row.insert(QStringLiteral("taxi_ecoute"), QJsonArray());
        rows.replace(i, row);
    }
    return Reply::ok(rows);
}

QJsonObject stats(Context &c)
{
    const QString today = c.now.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString yesterday = c.now.date().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // count appends an extra condition to the per-day base query. An empty string counts every
    // call received that day.
    const auto count = [&](const QString &where, const QString &day) {
        return c.db.value(QStringLiteral("SELECT count(*) FROM calls WHERE group_id = ? AND "
                                         "substr(timestamp_incomming_call, 1, 10) = ?") +
                              where,
                          {c.groupId(), day});
    };
    // Orders are matched on the first ten characters of created_at, so the day is formatted
    // year-month-day to compare with them.
    const auto orders = [&](const QDate &day) {
        return c.db.value(
            QStringLiteral(
                "SELECT count(*) FROM orders WHERE group_id = ? AND substr(created_at, 1, 10) = ?"),
            {c.groupId(), day.toString(QStringLiteral("yyyy-MM-dd"))});
    };
    // Treated means driver_id above zero and missed means driver_id equal to zero. A call whose
    // driver_id is null or negative counts as received but in neither of the other two. Eight
    // separate count queries run per request.
    return Reply::ok(QJsonObject{
        {QStringLiteral("received_today"), count(QString(), today)},
        {QStringLiteral("received_yesterday"), count(QString(), yesterday)},
        {QStringLiteral("treated_today"), count(QStringLiteral(" AND driver_id > 0"), today)},
        {QStringLiteral("treated_yesterday"),
         count(QStringLiteral(" AND driver_id > 0"), yesterday)},
        {QStringLiteral("missed_today"), count(QStringLiteral(" AND driver_id = 0"), today)},
        {QStringLiteral("missed_yesterday"),
         count(QStringLiteral(" AND driver_id = 0"), yesterday)},
        {QStringLiteral("orders_today"), orders(c.now.date())},
        {QStringLiteral("orders_yesterday"), orders(c.now.date().addDays(-1))}});
}

// The driver's report after hanging up ("raccroche").
QJsonObject raccroche(Context &c)
{
    const qint64 id = c.id(QStringLiteral("raccroche_id"));
    // Any status text is accepted and cut to its first 32 characters.
    const QString status = c.required(QStringLiteral("status")).left(32);
    c.db.write([&] {
        // The driver_id condition limits the report to calls taken by the calling driver, so
        // another driver's call matches no row.
        c.db.exec(
            QStringLiteral(
                "UPDATE calls SET report_status = ?, status = ? WHERE id = ? AND driver_id = ?"),
            {QStringLiteral("done"), status, id, c.driverId()});
        // No changed row means the id is unknown or was taken by another driver; both cases answer
        // 404.
        if (c.db.changes() == 0)
            throw ClientError(QStringLiteral("Cet appel n'existe pas."), QStringLiteral("404"));
    });
    return Reply::ok();
}

} // namespace

// Builds call rows for a WHERE fragment that must use only positional placeholders. params fill
// them in order, then limit and offset fill the two placeholders of the trailing LIMIT/OFFSET.
QJsonArray Handlers::callRows(const Context &c, const QString &where, const QVariantList &params,
                              int limit, int offset)
{
    QVariantList all = params;
    all << limit << offset;
    // The left join keeps calls no driver took; their driver names come back as empty strings.
    // Newest calls come first, with id breaking ties between equal timestamps.
    QJsonArray rows = c.db.rows(
        QStringLiteral("SELECT c.id, c.tel_client, c.firstname, c.lastname, c.user_id, "
                       "c.timestamp_incomming_call, "
                       "c.timestamp_taxi_decroche, c.taxi_raccroche_timestamp, c.duration, "
                       "c.waiting_time, c.filename, "
                       "c.status, CASE WHEN c.deb = '1' THEN '#9B51E0' ELSE '' END AS deb_color, "
                       "coalesce(d.firstname, '') AS driver_firstname, coalesce(d.lastname, '') AS "
                       "driver_lastname, "
                       "coalesce(d.firstname, '') AS taxi_decroche_firstname, coalesce(d.surname, "
                       "'') AS driver_surname "
                       "FROM calls c LEFT JOIN accounts d ON d.id = c.driver_id WHERE ") +
            where +
            QStringLiteral(" ORDER BY c.timestamp_incomming_call DESC, c.id DESC LIMIT ? OFFSET ?"),
        all);
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        const QString id = row.value(QLatin1String("id")).toString();
        // A recording link is built only when the call has a filename. It joins the public URL,
        // the audio path and the name DispatchServer derives from the call id.
        row.insert(QStringLiteral("file_url"),
                   row.value(QLatin1String("filename")).toString().isEmpty()
                       ? QString()
                       : c.config.publicUrl + QStringLiteral("/audio/") +
                             DispatchServer::recordingName(c.config, id.toLongLong()));
        // One extra query per row fetches the call's listeners in id order, each with its
        // "firstname lastname", phone and timestamp. A page of n calls therefore costs n + 1
        // queries.
        row.insert(
            QStringLiteral("taxi_ecoute"),
            c.db.rows(QStringLiteral(
                          "SELECT a.firstname || ' ' || a.lastname AS name, a.phone, l.timestamp "
                          "FROM call_listeners l JOIN accounts a ON a.id = l.driver_id "
                          "WHERE l.call_id = ? ORDER BY l.id"),
                      {id}));
        rows.replace(i, row);
    }
    return rows;
}

void Handlers::addCalls(Routes &r)
{
    // Every route registered here needs driver access; only the reach differs between them.
    const auto route = [&r](const char *name, Reach reach, Handler h) {
        r.insert(QLatin1String(name), {std::move(h), {Access::Driver, reach}});
    };
    route("get_calls", Reach::Group, calls);
    route("get_calls_to_be_processed", Reach::Group, toHandle);
    route("add_call_to_be_processed", Reach::Group, addToHandle);
    route("delete_call_to_be_processed", Reach::Group, deleteToHandle);
    route("add_call_request", Reach::Group, callRequest);
    route("get_rappels", Reach::Group, rappels);
    route("calls_stats", Reach::Group, stats);
    // set_status_raccroche is the one route with Own reach; all the others reach the whole group.
    route("set_status_raccroche", Reach::Own, raccroche);
}
