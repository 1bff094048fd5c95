// Who may do what: every writing request (and a sample of reading ones) is
// sent by each kind of caller against records made for it. The expected
// answer follows the access table of docs/server.md, written out again here
// on its own; a refused request must leave the records it names unchanged.
#include "dispatchfixture.h"

#include <QDate>
#include <QJsonArray>
#include <QSqlRecord>

namespace {

// Callers, relative to records that belong to group 1 (whose overflow group
// is group 2) and to the demo customer.
enum Actor { Holder, Colleague, OverflowDriver, Stranger, Customer, OtherCustomer, Anonymous };
// Indexed by Actor to name data rows, so its seven entries must stay in the enum's order; Shape
// Held with Actor Customer gives a row such as "accept_job/held/customer".
const char *const ActorNames[] = {"holder",   "colleague",      "overflow driver", "other group",
                                  "customer", "other customer", "no token"};
// Fixed account ids the expectations rely on: Holder and Colleague as the two drivers of group 1,
// OverflowId as the overflow driver, and TransferTarget as the account named by transfer_job and
// by the invitation records.
constexpr qint64 HolderId = 1, ColleagueId = 2, OverflowId = 10, TransferTarget = 9;

// Order shapes: held by Holder; unassigned in group 1; unassigned and sent
// to the overflow group; a customer's unassigned booking.
enum Shape { Held, Unassigned, SentToOverflow, Booking };
// Indexed by Shape for row names, so it must follow the enum's order.
const char *const ShapeNames[] = {"held", "unassigned", "overflow", "booking"};

// See, Take, Hold, Manage and Cancel are judged by orderAllowed; Own, Group and CustomerOwn only
// choose the rule in recordRequestsFollowTheTable, and orderAllowed answers false for them.
enum class Reach { See, Take, Hold, Manage, Cancel, Own, Group, CustomerOwn };

// The first four actors authenticate as drivers: send names them through driver_id, and the rest
// through user_id.
bool isDriver(Actor a)
{
    return a == Holder || a == Colleague || a == OverflowDriver || a == Stranger;
}

// The access table for orders, independent of the server's code.
bool orderAllowed(Reach reach, Shape shape, Actor a)
{
    // holds is true only when Holder calls on a Held order; ownGroup covers both group-1 drivers
    // whatever the shape; unassigned covers the three other shapes, Booking included; sentToUs
    // admits the overflow driver only on SentToOverflow.
    const bool holds = shape == Held && a == Holder;
    const bool ownGroup = a == Holder || a == Colleague;
    const bool unassigned = shape != Held;
    const bool sentToUs = shape == SentToOverflow && a == OverflowDriver;
    // Worked example: Cancel on a Booking by Colleague gives holds false, unassigned and ownGroup
    // true, but shape != Booking fails, so 403 is expected, while Manage on the same order is
    // true. See on SentToOverflow by OverflowDriver is true through sentToUs, but Hold is false.
    switch (reach) {
    case Reach::See:
    case Reach::Take:
        return holds || ownGroup || sentToUs;
    case Reach::Hold:
        return holds;
    case Reach::Manage:
        return holds || (unassigned && ownGroup);
    case Reach::Cancel:
        return holds || (unassigned && ownGroup && shape != Booking);
    default:
        return false;
    }
}

// Reads the answer's status as a string; a missing or non-string value yields an empty string,
// which matches none of the expected codes.
QString status(const QJsonObject &answer)
{
    return answer.value(QLatin1String("status")).toString();
}

} // namespace

// The enums travel through QTest data columns and QFETCH, which need them declared as metatypes.
Q_DECLARE_METATYPE(Actor)
Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(Reach)

class TestDispatchAccess : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and shared by all test functions; the records under test are
    // made fresh for each data row through newOrder or newRecord.
    DispatchServerProcess server;
    // Filled in initTestCase and 0 before it runs; accountOf returns these for Customer,
    // OtherCustomer and Stranger.
    qint64 customerId = 0;
    qint64 otherCustomerId = 0;
    qint64 strangerId = 0;

    // One session token per actor, built from its enum position, so Customer gives
    // "matrix-token-4". initTestCase stores a session for every actor but Anonymous, which sends
    // no token.
    static QString token(Actor a) { return QStringLiteral("matrix-token-%1").arg(int(a)); }

    // Anonymous falls to the default and maps to 0. send never uses that value, because it adds no
    // account field for Anonymous.
    qint64 accountOf(Actor a) const
    {
        switch (a) {
        case Holder:
            return HolderId;
        case Colleague:
            return ColleagueId;
        case OverflowDriver:
            return OverflowId;
        case Stranger:
            return strangerId;
        case Customer:
            return customerId;
        case OtherCustomer:
            return otherCustomerId;
        default:
            return 0;
        }
    }

    qint64 insert(const QString &sql, const QVariantList &params)
    {
        if (!server.exec(sql, params))
            return -1;
        return server.query(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }

    // Every order is put in group 1 with the given source. The shape sets only accepted (HolderId
    // for Held, otherwise 0), user_id (the demo customer for Booking, otherwise 0) and deb ("1"
    // only for SentToOverflow), so Unassigned and Booking differ only in user_id.
    qint64 newOrder(Shape shape, const QString &source)
    {
        // The test's connection is closed between statements: read the new id
        // back by a marker instead of last_insert_rowid().
        const QString marker = QStringLiteral("matrix-%1").arg(++m_serial);
        // The placeholders bind in order: source, today's date as dd/MM/yyyy, accepted, user_id,
        // deb, and the marker into obs.
        server.exec(QStringLiteral("INSERT INTO orders (group_id, source, date, hour, origin, "
                                   "dest, accepted, user_id, deb, status, payment, obs) "
                                   "VALUES (1, ?, ?, '23:50', 'Place Bellecour, Lyon', "
                                   "'Gare Part-Dieu, Lyon', ?, ?, ?, 'incoming', '1', ?)"),
                    {source, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                     shape == Held ? HolderId : 0, shape == Booking ? customerId : 0,
                     shape == SentToOverflow ? QStringLiteral("1") : QStringLiteral("0"), marker});
        // The marker is unique per call because m_serial only grows, so the lookup names a single
        // row; callers check that the id read back is above 0 before using it.
        return server.query(QStringLiteral("SELECT id FROM orders WHERE obs = ?"), {marker})
            .toLongLong();
    }

    // The marker goes into the first listed column, so columns names one more column than values
    // holds. With notes there are five columns and four values: the loop makes five "?" marks, the
    // marker is prepended to give five parameters, and the id is read back by title = marker.
    qint64 newRecord(const QString &table, const QString &columns, const QVariantList &values)
    {
        const QString marker = QStringLiteral("matrix-%1").arg(++m_serial);
        QStringList marks;
        // Runs values.size() + 1 times, with the extra mark for the prepended marker.
        for (int i = 0; i <= values.size(); ++i)
            marks << QStringLiteral("?");
        // section keeps the text before the first comma, trimmed, so the calls columns give
        // "tel_client".
        const QString markerColumn = columns.section(QLatin1Char(','), 0, 0).trimmed();
        QVariantList all = values;
        all.prepend(marker);
        // table and columns are spliced into the SQL text; only the values, marker first, are
        // bound.
        server.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, columns, marks.join(QLatin1Char(','))),
                    all);
        return server
            .query(QStringLiteral("SELECT id FROM %1 WHERE %2 = ?").arg(table, markerColumn),
                   {marker})
            .toLongLong();
    }

    // Every row the request could have touched, as text.
    QString snapshot(const QStringList &queries, qint64 id)
    {
        // Each query binds the one id. Every column of every row is appended with '|' after it,
        // and each row ends in a newline, so a count query yields text such as "3|\n". Comparing
        // two such strings shows any changed, added or removed row in those results.
        QString out;
        for (const QString &sql : queries) {
            server.runSql(sql, {id}, [&out](QSqlQuery &q) {
                while (q.next()) {
                    for (int i = 0; i < q.record().count(); ++i)
                        out += q.value(i).toString() + QLatin1Char('|');
                    out += QLatin1Char('\n');
                }
            });
        }
        return out;
    }

    // Covers the order row and the rows keyed on it in history, refusals, card transactions,
    // invoices and vitale reports, so a write that only adds a row to one of these still changes
    // the text.
    QString orderSnapshot(qint64 id)
    {
        return snapshot({QStringLiteral("SELECT * FROM orders WHERE id = ?"),
                         QStringLiteral("SELECT * FROM order_history WHERE order_id = ?"),
                         QStringLiteral("SELECT * FROM order_refusals WHERE order_id = ?"),
                         QStringLiteral("SELECT * FROM card_transactions WHERE order_id = ?"),
                         QStringLiteral("SELECT * FROM invoices WHERE order_id = ?"),
                         QStringLiteral("SELECT * FROM vitale_reports WHERE order_id = ?")},
                        id);
    }

    // fields is taken by value, so the caller's map stays as it was. p carries the request name,
    // and isuser=1 marks the customer endpoint, whose flag is also handed to post.
    QJsonObject send(Actor a, const QString &p, QVariantMap fields, bool customerEndpoint)
    {
        fields.insert(QStringLiteral("p"), p);
        if (customerEndpoint)
            fields.insert(QStringLiteral("isuser"), 1);
        // The client names its own account in every request.
        if (a != Anonymous)
            fields.insert(isDriver(a) ? QStringLiteral("driver_id") : QStringLiteral("user_id"),
                          QString::number(accountOf(a)));
        // Anonymous callers send an empty token and no account field; the tests expect 401 for
        // them.
        return server.post(fields, a == Anonymous ? QString() : token(a), customerEndpoint);
    }

    // Counter behind the markers of both newOrder and newRecord, so no two markers repeat within a
    // run.
    int m_serial = 0;

private slots:
    void initTestCase()
    {
        // Stops the whole test case if the server does not start, and prints its output.
        QVERIFY2(server.start(), qPrintable(server.output()));
        // The demo customer is found by the fixture's phone number; every Booking order and
        // customer_addresses record made later belongs to it.
        customerId = server
                         .query(QStringLiteral("SELECT id FROM accounts WHERE kind = 'customer' "
                                               "AND phone = ?"),
                                {DemoAccount::CustomerPhone})
                         .toLongLong();
        QVERIFY(customerId > 0);
        // Group 3 is neither group 1 nor its overflow group 2, which makes its driver the Stranger
        // of the table; its own overflow_group_id is 0.
        QVERIFY(server.exec(QStringLiteral("INSERT INTO groups (id, name, city, overflow_group_id) "
                                           "VALUES (3, 'Taxis Vienne', 'Vienne', 0)")));
        // One statement adds both accounts: a driver in group 3 and a second customer in group 1,
        // which are then looked up by phone.
        QVERIFY(server.exec(
            QStringLiteral("INSERT INTO accounts (kind, phone, password_hash, firstname, "
                           "lastname, group_id) VALUES ('driver', '0699000003', 'x', "
                           "'Autre', 'Groupe', 3), ('customer', '0699000004', 'x', 'Autre', "
                           "'Client', 1)")));
        strangerId = server
                         .query(QStringLiteral("SELECT id FROM accounts WHERE phone = "
                                               "'0699000003'"))
                         .toLongLong();
        otherCustomerId = server
                              .query(QStringLiteral("SELECT id FROM accounts WHERE phone = "
                                                    "'0699000004'"))
                              .toLongLong();
        // Every session expires one hour after setup.
        const qint64 expires = QDateTime::currentSecsSinceEpoch() + 3600;
        // Anonymous is left out, so it has no session.
        for (Actor a : {Holder, Colleague, OverflowDriver, Stranger, Customer, OtherCustomer})
            QVERIFY(server.exec(QStringLiteral("INSERT INTO sessions (token, account_id, "
                                               "created_at, expires_at) VALUES (?, ?, 0, ?)"),
                                {token(a), accountOf(a), expires}));
        // Checks that the fixture's group 1 overflows into group 2, which the SentToOverflow
        // expectations assume.
        QCOMPARE(server.query(QStringLiteral("SELECT overflow_group_id FROM groups WHERE id = 1"))
                     .toLongLong(),
                 qint64(2));
    }

    // Each case lists only the shapes its request is tried on, and each shape is crossed with all
    // seven actors. accept_job thus yields 2 × 7 = 14 rows, and the whole table 43 × 7 = 301.
    void orderRequestsFollowTheTable_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<Reach>("reach");
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<Actor>("actor");

        struct Case
        {
            const char *request;
            Reach reach;
            QList<Shape> shapes;
            // Written into the order's source column, so that requests tied to one source, such as
            // accept_karhoo, get an order of their own kind.
            const char *source;
            QVariantMap fields;
            // false marks reads, for which even an allowed call must leave the snapshot equal.
            bool writes;
        };
        const QVariantMap none;
        // The expected answer comes from the reach, not from the request name: update_order is
        // judged as Cancel, so a Booking that a driver may not cancel may not be updated either.
        const QList<Case> cases{
            {"accept_job", Reach::Take, {Unassigned, SentToOverflow}, "internal", none, true},
            {"accept_karhoo", Reach::Take, {SentToOverflow}, "karhoo", none, true},
            {"accept_france_taxi", Reach::Take, {Unassigned}, "francetaxi", none, true},
            {"accept_galacsi", Reach::Take, {Unassigned}, "galacsi", none, true},
            {"accept_ima_job", Reach::Take, {SentToOverflow}, "ima", {{"delai", "5"}}, true},
            {"accept_letaxi", Reach::Take, {Unassigned}, "letaxi", none, true},
            {"reject_job", Reach::Take, {SentToOverflow}, "internal", none, true},
            {"candidate", Reach::Take, {SentToOverflow}, "internal", none, true},
            {"reject_galacsi", Reach::Take, {Unassigned}, "galacsi", none, true},
            {"letaxi_reject", Reach::Take, {Unassigned}, "letaxi", none, true},
            {"set_status", Reach::Hold, {Held}, "internal", {{"status", "0"}}, true},
            {"back_to_loop", Reach::Hold, {Held}, "internal", none, true},
            {"send_late_sms", Reach::Hold, {Held}, "internal", {{"time", "5"}}, true},
            {"save_price", Reach::Hold, {Held}, "internal", {{"price", "12.50"}}, true},
            {"save_price_karhoo", Reach::Hold, {Held}, "karhoo", {{"price", "30"}}, true},
            {"card_payment", Reach::Hold, {Held}, "internal", {{"price", "20"}}, true},
            {"save_smartvitale", Reach::Hold, {Held}, "internal", {{"km_jour", "12"}}, true},
            {"init_save_smartvitale", Reach::Hold, {Held}, "internal", none, false},
            {"transfer_job",
             Reach::Manage,
             {Held, Unassigned, SentToOverflow},
             "internal",
             {{"newdriver_id", QString::number(TransferTarget)}},
             true},
            {"reassign_group",
             Reach::Manage,
             {Held, Unassigned, SentToOverflow},
             "internal",
             {{"transfer_group", "2"}},
             true},
            {"debordement_send", Reach::Manage, {Held, Unassigned}, "internal", none, true},
            {"debordement_back", Reach::Manage, {SentToOverflow}, "internal", none, true},
            {"cancel_driver_order",
             Reach::Cancel,
             {Held, Unassigned, SentToOverflow, Booking},
             "internal",
             {{"reason", "3"}},
             true},
            {"cancel_karhoo", Reach::Cancel, {Held}, "karhoo", {{"reason", "1"}}, true},
            {"letaxi_cancel_job", Reach::Cancel, {Unassigned}, "letaxi", {{"reason", "1"}}, true},
            {"update_order",
             Reach::Cancel,
             {Held, Unassigned, SentToOverflow, Booking},
             "internal",
             {{"origin", "Croix-Rousse, Lyon"}},
             true},
            {"order_details",
             Reach::See,
             {Held, Unassigned, SentToOverflow},
             "internal",
             none,
             false},
            {"get_history", Reach::See, {SentToOverflow}, "internal", none, false},
            {"get_price", Reach::See, {Held}, "internal", none, false},
        };
        // Row names join request, shape and actor, as in "transfer_job/overflow/colleague".
        for (const Case &c : cases)
            for (Shape shape : c.shapes)
                for (int a = Holder; a <= Anonymous; ++a)
                    QTest::addRow("%s/%s/%s", c.request, ShapeNames[shape], ActorNames[a])
                        << QString::fromLatin1(c.request) << c.reach << shape
                        << QString::fromLatin1(c.source) << c.fields << c.writes << Actor(a);
    }

    void orderRequestsFollowTheTable()
    {
        QFETCH(QString, request);
        QFETCH(Reach, reach);
        QFETCH(Shape, shape);
        QFETCH(QString, source);
        QFETCH(QVariantMap, fields);
        QFETCH(bool, writes);
        QFETCH(Actor, actor);

        // A new order for each row, so no row depends on what an earlier row changed.
        const qint64 id = newOrder(shape, source);
        QVERIFY(id > 0);
        // back_to_loop, update_order and the two smartvitale requests take the order as order_id;
        // all others take it as id.
        const QString idField = request == QLatin1String("back_to_loop") ||
                                        request == QLatin1String("update_order") ||
                                        request.contains(QLatin1String("smartvitale"))
                                    ? QStringLiteral("order_id")
                                    : QStringLiteral("id");
        fields.insert(idField, QString::number(id));
        // Taken after the order is made, so only the request's own effect can show in the
        // comparison.
        const QString before = orderSnapshot(id);
        const QJsonObject answer = send(actor, request, fields, false);

        // On this driver endpoint, Anonymous must get 401 and customers 403 before the table is
        // consulted; drivers get 200 or 403 from orderAllowed. Example: back_to_loop on a Held
        // order by Colleague is Hold, holds is false, so 403 is expected.
        QString expected;
        if (actor == Anonymous)
            expected = QStringLiteral("401");
        else if (!isDriver(actor))
            expected = QStringLiteral("403");
        else
            expected =
                orderAllowed(reach, shape, actor) ? QStringLiteral("200") : QStringLiteral("403");
        QVERIFY2(status(answer) == expected,
                 qPrintable(QStringLiteral("expected %1, got %2: %3")
                                .arg(expected, status(answer),
                                     answer.value(QLatin1String("message")).toString())));
        const QString after = orderSnapshot(id);
        // A refused request or an allowed read must leave all six tables unchanged for this order;
        // an allowed write must change at least one of them.
        if (expected != QLatin1String("200") || !writes)
            QCOMPARE(after, before);
        else
            QVERIFY2(after != before, "an allowed write changed nothing");
    }

    void customerBookingsAreTheCustomersOwn_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<Actor>("actor");
        // update_order is given a full new date, hour, origin and dest, the date being tomorrow in
        // dd/MM/yyyy.
        const QString tomorrow =
            QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
        const QList<std::tuple<const char *, QVariantMap, bool>> cases{
            {"cancel_order", {}, true},
            {"update_order",
             {{"date", tomorrow},
              {"hour", "09:15"},
              {"origin", "Vieux Lyon"},
              {"dest", "Confluence, Lyon"}},
             true},
            {"get_prevu", {}, false},
        };
        // Three requests crossed with seven actors give 21 rows, named like "cancel_order/other
        // customer".
        for (const auto &[request, fields, writes] : cases)
            for (int a = Holder; a <= Anonymous; ++a)
                QTest::addRow("%s/%s", request, ActorNames[a])
                    << QString::fromLatin1(request) << fields << writes << Actor(a);
    }

    void customerBookingsAreTheCustomersOwn()
    {
        QFETCH(QString, request);
        QFETCH(QVariantMap, fields);
        QFETCH(bool, writes);
        QFETCH(Actor, actor);
        // Each row gets a fresh Booking owned by the demo customer, and send uses the customer
        // endpoint for it.
        const qint64 id = newOrder(Booking, QStringLiteral("internal"));
        // get_prevu takes the booking as order_id; the two others take it as id.
        fields.insert(request == QLatin1String("get_prevu") ? QStringLiteral("order_id")
                                                            : QStringLiteral("id"),
                      QString::number(id));
        const QString before = orderSnapshot(id);
        const QJsonObject answer = send(actor, request, fields, true);
        // Drivers are refused with 403 on the customer side, the other customer gets 404 for a
        // booking that is not his, and only the owning customer gets 200.
        const QString expected = actor == Anonymous       ? QStringLiteral("401")
                                 : isDriver(actor)        ? QStringLiteral("403")
                                 : actor == OtherCustomer ? QStringLiteral("404")
                                                          : QStringLiteral("200");
        QCOMPARE(status(answer), expected);
        if (expected != QLatin1String("200") || !writes)
            QCOMPARE(orderSnapshot(id), before);
        else
            QVERIFY(orderSnapshot(id) != before);
    }

    // Records other than orders: the rows a driver owns, or his group's.
    void recordRequestsFollowTheTable_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<Reach>("reach");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("idField");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<Actor>("actor");
        struct Case
        {
            const char *request;
            Reach reach;
            const char *table;
            const char *idField;
            QVariantMap fields;
        };
        // Own records belong to Holder, Group records to group 1, and CustomerOwn records to the
        // demo customer. idField names the request field that carries the record's id, so clients
        // are named by user_id in save_client_name and user_details but by id in blacklist_user.
        // Fifteen cases give 105 rows.
        const QList<Case> cases{
            {"edit_note", Reach::Own, "notes", "id", {{"title", "Titre"}, {"content", "x"}}},
            {"remove_note", Reach::Own, "notes", "id", {}},
            {"set_status_raccroche", Reach::Own, "calls", "raccroche_id", {{"status", "ok"}}},
            {"send_invoice_driver", Reach::Own, "invoices", "id", {{"invoice_type", "2"}}},
            {"accept_indep_invite", Reach::Own, "invitations", "id_invit", {}},
            {"refuse_indep_invite", Reach::Own, "invitations", "id_invit", {}},
            {"update_indep_invite", Reach::Own, "invitations", "id_invit", {{"type", "2"}}},
            {"update_driver_address",
             Reach::Group,
             "driver_addresses",
             "id",
             {{"name", "Gare"}, {"address", "Gare Part-Dieu"}, {"cat", "1"}}},
            {"save_client_name", Reach::Group, "clients", "user_id", {{"lastname", "Nouveau"}}},
            {"blacklist_user", Reach::Group, "clients", "id", {{"blacklist", "1"}}},
            {"add_call_to_be_processed", Reach::Group, "calls", "id", {{"name", "Rappel"}}},
            {"delete_call_to_be_processed", Reach::Group, "calls", "id", {}},
            {"user_details", Reach::Group, "clients", "user_id", {}},
            {"update_address",
             Reach::CustomerOwn,
             "customer_addresses",
             "address_id",
             {{"name", "Maison"}, {"address", "1 Rue de la République, Lyon"}}},
            {"delete_address", Reach::CustomerOwn, "customer_addresses", "address_id", {}},
        };
        for (const Case &c : cases)
            for (int a = Holder; a <= Anonymous; ++a)
                QTest::addRow("%s/%s", c.request, ActorNames[a])
                    << QString::fromLatin1(c.request) << c.reach << QString::fromLatin1(c.table)
                    << QString::fromLatin1(c.idField) << c.fields << Actor(a);
    }

    void recordRequestsFollowTheTable()
    {
        QFETCH(QString, request);
        QFETCH(Reach, reach);
        QFETCH(QString, table);
        QFETCH(QString, idField);
        QFETCH(QVariantMap, fields);
        QFETCH(Actor, actor);

        // One record of Holder (group 1), or of the demo customer, per row.
        qint64 id = 0;
        // A fixed timestamp text for the created_at-style columns of the new records.
        const QString now = QStringLiteral("2026-01-01 10:00:00");
        // The first chain builds notes or calls rows. The second chain, opened by the
        // delete_call_to_be_processed check, builds the other tables, and for that request it also
        // adds a calls_to_handle entry for the call just made.
        if (table == QLatin1String("notes"))
            id = newRecord(table,
                           QStringLiteral("title, driver_id, content, created_at, updated_at"),
                           {HolderId, QStringLiteral("c"), now, now});
        else if (table == QLatin1String("calls"))
            id = newRecord(table, QStringLiteral("tel_client, group_id, driver_id"), {1, HolderId});
        // The pending entry points at the new call, group 1 and Holder, so the deletion has a row
        // to remove, which the second snapshot query reads.
        if (request == QLatin1String("delete_call_to_be_processed"))
            server.exec(QStringLiteral("INSERT INTO calls_to_handle (call_id, group_id, driver_id) "
                                       "VALUES (?, 1, ?)"),
                        {id, HolderId});
        else if (table == QLatin1String("invoices"))
            id = newRecord(table, QStringLiteral("number, driver_id, ttc, timestamp"),
                           {HolderId, QStringLiteral("10.00"), now});
        else if (table == QLatin1String("invitations"))
            id = newRecord(
                table, QStringLiteral("invitee_phone, inviter_id, invitee_id, type, created_at"),
                {TransferTarget, HolderId, QStringLiteral("1"), now});
        else if (table == QLatin1String("driver_addresses"))
            id = newRecord(table, QStringLiteral("name, group_id, driver_id, cat_id, address"),
                           {1, HolderId, 1, QStringLiteral("a")});
        else if (table == QLatin1String("clients"))
            id = newRecord(table, QStringLiteral("lastname, group_id, phone"),
                           {1, QStringLiteral("0600000001")});
        else if (table == QLatin1String("customer_addresses"))
            id = newRecord(table, QStringLiteral("name, user_id, address"),
                           {customerId, QStringLiteral("a")});
        // Fails the row if no branch matched its table or the new record's id was not found.
        QVERIFY(id > 0);
        fields.insert(idField, QString::number(id));
        // Both queries bind the record's id; the second one catches delete_call_to_be_processed,
        // whose effect lies in calls_to_handle and not in the calls row.
        const QStringList queries{
            QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table),
            QStringLiteral("SELECT call_id, group_id, driver_id FROM calls_to_handle WHERE "
                           "call_id = ?")};
        const QString before = snapshot(queries, id);
        // Only the customer-address requests go to the customer endpoint; all others use the
        // driver side.
        const bool customerSide = reach == Reach::CustomerOwn;
        const QJsonObject answer = send(actor, request, fields, customerSide);

        // Own admits only Holder, Group admits both group-1 drivers, and CustomerOwn admits only
        // the demo customer, so blacklist_user by OverflowDriver must be refused.
        bool allowed = false;
        if (reach == Reach::Own)
            allowed = actor == Holder;
        else if (reach == Reach::Group)
            allowed = actor == Holder || actor == Colleague;
        else
            allowed = actor == Customer;
        const QString got = status(answer);
        // Anonymous must get 401 whatever the reach; for other refused callers the test accepts
        // either 403 or 404.
        if (actor == Anonymous)
            QCOMPARE(got, QStringLiteral("401"));
        else if (allowed)
            QVERIFY2(got == QLatin1String("200"),
                     qPrintable(answer.value(QLatin1String("message")).toString()));
        else
            QVERIFY2(got == QLatin1String("403") || got == QLatin1String("404"), qPrintable(got));
        const QString after = snapshot(queries, id);
        // user_details is the only read in this table, so it alone may be allowed without changing
        // the snapshot.
        if (!allowed)
            QCOMPARE(after, before);
        else if (request != QLatin1String("user_details"))
            QVERIFY2(after != before, "an allowed write changed nothing");
    }

    // An independent partner of another group sees an order only once it is
    // transferred to him; from then on he holds it and the giver does not.
    void aPartnerReachesOnlyWhatIsTransferredToHim()
    {
        // The accepted invitation links Holder, as inviter, to Stranger, a driver of another
        // group.
        QVERIFY(server.exec(QStringLiteral("INSERT INTO invitations (inviter_id, invitee_id, "
                                           "invitee_phone, type, status, created_at) VALUES "
                                           "(?, ?, '0699000003', '1', 'accepted', '')"),
                            {HolderId, strangerId}));
        const qint64 id = newOrder(Held, QStringLiteral("internal"));
        // ask adds the order's id to each request and returns only the answer's status.
        const auto ask = [&](Actor a, const char *p, QVariantMap fields) {
            fields.insert(QStringLiteral("id"), QString::number(id));
            return status(send(a, QString::fromLatin1(p), fields, false));
        };
        // Before the transfer, the invitation alone does not let Stranger see Holder's order.
        QCOMPARE(ask(Stranger, "order_details", {}), QStringLiteral("403"));
        QCOMPARE(ask(Holder, "transfer_job", {{"newdriver_id", QString::number(strangerId)}}),
                 QStringLiteral("200"));
        QCOMPARE(ask(Stranger, "order_details", {}), QStringLiteral("200"));
        QCOMPARE(ask(Stranger, "set_status", {{"status", "0"}}), QStringLiteral("200"));
        // Once transferred, the order is Stranger's: he may set its status, and Holder, who gave
        // it away, is refused.
        QCOMPARE(ask(Holder, "set_status", {{"status", "1"}}), QStringLiteral("403"));
        // Removes the invitation this test added; the order itself is left as it is.
        server.exec(QStringLiteral("DELETE FROM invitations WHERE invitee_id = ?"), {strangerId});
    }

    // Requests that act on the caller's own account: naming another driver
    // is refused and changes nothing; customers and anonymous callers are
    // refused on the driver side.
    void ownAccountRequestsActOnlyOnTheCaller_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QVariantMap>("fields");
        const QList<std::pair<const char *, QVariantMap>> cases{
            {"set_status_driver", {{"status", "1"}, {"statusid", "absent"}}},
            {"set_status_driver_first_in_station", {{"status", "5"}, {"statusid", "in_station"}}},
            {"set_status_calls", {{"status", "1"}}},
            {"super_standard", {}},
            {"update_driver_extra", {{"ecoute", "0"}}},
            {"update_driver_display", {{"radio", "1"}}},
            {"update_driver", {{"firstname", "Intrus"}}},
            {"reset_badge", {}},
            {"save_radio_options", {{"volume", "10"}}},
            {"set_position", {{"lat", "45.75"}, {"long", "4.85"}}},
            {"get_dashboard", {{"lat", "45.75"}, {"long", "4.85"}}},
            {"letaxi_enable", {{"enabled", "ON"}}},
            {"letaxi_register_driver", {{"professional_licence", "X"}, {"birth_date", "1980"}}},
            {"letaxi_register_licence", {{"insee", "69123"}, {"numero", "12"}}},
            {"letaxi_register_vehicle", {{"licence_plate", "AB-123-CD"}}},
            {"add_note", {{"title", "t"}, {"content", "c"}}},
            {"save_driver_address", {{"name", "n"}, {"cat", "1"}, {"address", "a"}}},
            {"create_user", {{"phone", "0600000002"}, {"lastname", "Nom"}}},
            {"blacklist_user_phone", {{"phone", "0600000003"}}},
            {"add_call_request", {{"client_number", "0600000004"}}},
            {"send_message", {{"who", "0"}, {"message", "Bonjour"}}},
            {"invite_indep_driver", {{"invitee_phone", "0611223399"}, {"type", "1"}}},
            {"order", {{"type", "ASAP"}, {"origin", "Place Bellecour"}, {"dest", "Part-Dieu"}}},
            {"appel_radio", {}},
            {"amelie_captcha", {}},
            {"set_token_driver", {{"token", "push"}, {"type", "desktop"}}},
            {"changepassword", {{"password", "nouveau-mot"}, {"password_confirm", "nouveau-mot"}}},
            {"logout", {}},
        };
        // One row per request, named by the request itself; the fields are that request's own
        // parameters.
        for (const auto &[request, fields] : cases)
            QTest::newRow(request) << QString::fromLatin1(request) << fields;
    }

    void ownAccountRequestsActOnlyOnTheCaller()
    {
        QFETCH(QString, request);
        QFETCH(QVariantMap, fields);
        // Every query binds HolderId. Those using "? > 0" take it only to fill the placeholder, so
        // they count all group-1 orders and clients and all notifications, and catch records made
        // under any account.
        const QStringList queries{
            QStringLiteral("SELECT * FROM accounts WHERE id = ?"),
            QStringLiteral("SELECT token, account_id, expires_at FROM sessions WHERE account_id = "
                           "?"),
            QStringLiteral("SELECT count(*) FROM notes WHERE driver_id = ?"),
            QStringLiteral("SELECT count(*) FROM messages WHERE from_id = ?"),
            QStringLiteral("SELECT count(*) FROM orders WHERE group_id = 1 AND ? > 0"),
            QStringLiteral("SELECT count(*) FROM clients WHERE group_id = 1 AND ? > 0"),
            QStringLiteral("SELECT count(*) FROM call_requests WHERE driver_id = ?"),
            QStringLiteral("SELECT count(*) FROM invitations WHERE inviter_id = ?"),
            QStringLiteral("SELECT count(*) FROM driver_addresses WHERE driver_id = ?"),
            QStringLiteral("SELECT count(*) FROM captchas WHERE driver_id = ?"),
            QStringLiteral("SELECT count(*) FROM notifications WHERE ? > 0")};
        // Taken once before the three posts and compared only after all of them.
        const QString before = snapshot(queries, HolderId);

        // A colleague naming the holder's account.
        QVariantMap borrowed = fields;
        borrowed.insert(QStringLiteral("p"), request);
        borrowed.insert(QStringLiteral("driver_id"), QString::number(HolderId));
        // The colleague's own token paired with the holder's driver_id must be refused with 403;
        // this post passes no customer-endpoint flag.
        QCOMPARE(status(server.post(borrowed, token(Colleague))), QStringLiteral("403"));
        // Customer and anonymous callers also name the holder; Anonymous expects 401.
        for (Actor a : {Customer, Anonymous}) {
            QVariantMap form = fields;
            form.insert(QStringLiteral("p"), request);
            form.insert(QStringLiteral("driver_id"), QString::number(HolderId));
            // Either side changes its own password (the customer's, here).
            const QString expected = a == Anonymous ? QStringLiteral("401")
                                     : request == QLatin1String("changepassword")
                                         ? QStringLiteral("200")
                                         : QStringLiteral("403");
            // changepassword is allowed for the customer, but it changes the customer's own
            // account, which none of the holder's snapshot queries read; every other request is
            // refused with 403.
            QCOMPARE(status(server.post(form, a == Anonymous ? QString() : token(a))), expected);
        }
        // None of the three posts may alter any of the holder's rows or counts.
        QCOMPARE(snapshot(queries, HolderId), before);
    }
};

// Runs the tests with a non-GUI application object, which is enough for a test that only talks to
// a server process.
QTEST_GUILESS_MAIN(TestDispatchAccess)
#include "tst_dispatch_access.moc"
