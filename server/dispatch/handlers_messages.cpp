// Public and private messages, notifications, notes and the invitations
// between independent drivers.
#include "database.h"
#include "handlers.h"

namespace {

// Shared query for the public and private threads. The where text is spliced into the SQL, so
// callers pass fixed conditions with ? placeholders and put the values in params. Initials are the
// uppercased first letters of firstname and lastname, and sentbyme is '1' for the caller's own
// messages. Rows come newest first by id.
QJsonArray messageRows(const Context &c, const QString &where, const QVariantList &params)
{
    const auto [rows, offset] = c.paging(100, 100);
    // The values must follow the order of the ? marks in the SQL: the caller's id for sentbyme
    // first, then the where params, then LIMIT and OFFSET last.
    QVariantList all = params;
    all << rows << offset;
    QJsonArray list = c.db.rows(
        QStringLiteral("SELECT m.id, m.from_id AS from_user_id, m.text AS message, m.timestamp, "
                       "a.firstname, a.lastname, "
                       "a.picture, a.status AS user_status, "
                       "upper(substr(a.firstname, 1, 1) || substr(a.lastname, 1, 1)) AS initials, "
                       "CASE WHEN m.from_id = ? THEN '1' ELSE '0' END AS sentbyme "
                       "FROM messages m JOIN accounts a ON a.id = m.from_id WHERE ") +
            where + QStringLiteral(" ORDER BY m.id DESC LIMIT ? OFFSET ?"),
        QVariantList{c.driverId()} + all);
    return list;
}

QJsonObject publicMessages(Context &c)
{
    // A group's public channel holds the messages whose to_id is 0, which is what sendMessage
    // stores when no recipient is given.
    return Reply::ok(
        messageRows(c, QStringLiteral("m.group_id = ? AND m.to_id = 0"), {c.groupId()}));
}

QJsonObject privateMessages(Context &c)
{
    // The other side of the discussion: "driver_id2" (or "id").
    QString other = c.text(QStringLiteral("driver_id2")).trimmed();
    // A missing or blank driver_id2 falls back to id. If both are empty or not numeric, toLongLong
    // fails and the request is rejected.
    if (other.isEmpty())
        other = c.text(QStringLiteral("id")).trimmed();
    bool ok = false;
    const qint64 peer = other.toLongLong(&ok);
    if (!ok)
        throw ClientError(QStringLiteral("Le champ « driver_id2 » est obligatoire."));
    // Only messages the peer sent to the caller are marked read, and this happens before the
    // thread is fetched. The caller's own messages to the peer keep their read state.
    c.db.write([&] {
        c.db.exec(QStringLiteral("UPDATE messages SET read = '1' WHERE from_id = ? AND to_id = ?"),
                  {peer, c.driverId()});
    });
    return Reply::ok(messageRows(
        c, QStringLiteral("((m.from_id = ? AND m.to_id = ?) OR (m.from_id = ? AND m.to_id = ?))"),
        {c.driverId(), peer, peer, c.driverId()}));
}

QJsonObject discussions(Context &c)
{
    // Returns one row for each other driver who has exchanged at least one message with the caller
    // in either direction. All six placeholders take the caller's id. unread_messages counts only
    // unread messages that driver sent to the caller. last_id is the newest message id in either
    // direction, and sorting on it puts the most recent conversations first.
    return Reply::ok(c.db.rows(
        QStringLiteral(
            "SELECT a.id AS driver_id, a.firstname || ' ' || a.lastname AS driver, "
            "(SELECT count(*) FROM messages m WHERE m.from_id = a.id AND m.to_id = ? AND m.read = "
            "'0') "
            "AS unread_messages, "
            "(SELECT max(m.id) FROM messages m WHERE (m.from_id = a.id AND m.to_id = ?) OR "
            "(m.from_id = ? AND m.to_id = a.id)) AS last_id "
            "FROM accounts a WHERE a.kind = 'driver' AND a.id <> ? AND EXISTS (SELECT 1 FROM "
            "messages m "
            "WHERE (m.from_id = a.id AND m.to_id = ?) OR (m.from_id = ? AND m.to_id = a.id)) "
            "ORDER BY last_id DESC"),
        {c.driverId(), c.driverId(), c.driverId(), c.driverId(), c.driverId(), c.driverId()}));
}

QJsonObject notifications(Context &c)
{
    // Notifications are listed newest first by id, using the same paging arguments as the message
    // threads.
    const auto [rows, offset] = c.paging(100, 100);
    QJsonObject reply =
        Reply::ok(c.db.rows(QStringLiteral("SELECT id, subject, message, timestamp, read, type "
                                           "FROM notifications WHERE driver_id = ? "
                                           "ORDER BY id DESC LIMIT ? OFFSET ?"),
                            {c.driverId(), rows, offset}));
    return reply;
}

QJsonObject sendMessage(Context &c)
{
    const QString text = c.required(QStringLiteral("message"));
    // Text longer than 2000 characters is rejected; QString::size counts UTF-16 code units.
    if (text.size() > 2000)
        throw ClientError(QStringLiteral("Le message est trop long."));
    // who defaults to 0, which stores a public message for the group.
    const qint64 to = c.integer(QStringLiteral("who"), 0);
    // A private message goes to a driver of the group, of its overflow group
    // (either way round) or to an accepted partner.
    if (to != 0 &&
        c.db.number(QStringLiteral(
                        "SELECT count(*) FROM accounts a WHERE a.id = ? AND a.kind = 'driver' AND ("
                        "a.group_id = ? "
                        "OR a.group_id = (SELECT overflow_group_id FROM groups WHERE id = ?) "
                        "OR a.group_id IN (SELECT id FROM groups WHERE overflow_group_id = ?) "
                        "OR EXISTS (SELECT 1 FROM invitations i WHERE i.status = 'accepted' AND "
                        "((i.inviter_id = ? AND i.invitee_id = a.id) OR "
                        "(i.invitee_id = ? AND i.inviter_id = a.id))))"),
                    {to, c.groupId(), c.groupId(), c.groupId(), c.driverId(), c.driverId()}) == 0)
        throw ClientError(QStringLiteral("Ce destinataire n'existe pas."));
    // The value returned by exec inside write becomes the message id sent back to the client.
    const qint64 id = c.db.write([&] {
        return c.db.exec(QStringLiteral("INSERT INTO messages (group_id, from_id, to_id, text, "
                                        "timestamp) VALUES (?, ?, ?, ?, ?)"),
                         {c.groupId(), c.driverId(), to, text, c.stamp()});
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)},
                                 {QStringLiteral("who"), QString::number(to)}});
}

QJsonObject notes(Context &c)
{
    const auto [rows, offset] = c.paging();
    // An empty name matches every note. Otherwise the note matches when name appears, ignoring
    // case, in its title or content, which is why name is bound three times.
    const QString name = c.text(QStringLiteral("name")).trimmed();
    return Reply::ok(c.db.rows(
        QStringLiteral(
            "SELECT id, title, content, created_at AS timestamp, updated_at FROM notes WHERE "
            "driver_id = ? AND "
            "(? = '' OR instr(lower(title), lower(?)) > 0 OR instr(lower(content), lower(?)) > 0) "
            "ORDER BY id DESC LIMIT ? OFFSET ?"),
        {c.driverId(), name, name, name, rows, offset}));
}

QJsonObject addNote(Context &c)
{
    const QString title = c.required(QStringLiteral("title"));
    // content is optional. created_at and updated_at are both filled from c.stamp() when the note
    // is created.
    const qint64 id = c.db.write([&] {
        return c.db.exec(
            QStringLiteral("INSERT INTO notes (driver_id, title, content, created_at, updated_at) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {c.driverId(), title, c.text(QStringLiteral("content")), c.stamp(), c.stamp()});
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("La note a été enregistrée."));
}

QJsonObject editNote(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    const QString title = c.required(QStringLiteral("title"));
    c.db.write([&] {
        // The driver_id condition limits edits to the caller's own notes. Zero changed rows means
        // the id is unknown or belongs to another driver, and is reported as 404.
        c.db.exec(QStringLiteral("UPDATE notes SET title = ?, content = ?, updated_at = ? WHERE id "
                                 "= ? AND driver_id = ?"),
                  {title, c.text(QStringLiteral("content")), c.stamp(), id, c.driverId()});
        if (c.db.changes() == 0)
            throw ClientError(QStringLiteral("Cette note n'existe pas."), QStringLiteral("404"));
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("La note a été modifiée."));
}

QJsonObject removeNote(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    c.db.write([&] {
        // Deletion is limited to the caller's own notes in the same way, and zero deleted rows
        // gives 404.
        c.db.exec(QStringLiteral("DELETE FROM notes WHERE id = ? AND driver_id = ?"),
                  {id, c.driverId()});
        if (c.db.changes() == 0)
            throw ClientError(QStringLiteral("Cette note n'existe pas."), QStringLiteral("404"));
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("La note a été supprimée."));
}

QJsonObject partners(Context &c)
{
    // base ends at "p.id = ", so each query appends the column to join on: the inviter for
    // received invitations, the invitee for sent ones. The LEFT JOIN keeps invitations whose other
    // side has no account, and coalesce then falls back to invitee_phone for both name and phone.
    const QString base = QStringLiteral(
        "SELECT i.id, i.type, i.status, i.created_at AS timestamp, p.id AS driver_id, "
        "coalesce(p.firstname || ' ' || p.lastname, i.invitee_phone) AS name, coalesce(p.phone, "
        "i.invitee_phone) AS phone "
        "FROM invitations i LEFT JOIN accounts p ON p.id = ");
    return Reply::ok(QJsonObject{
        {QStringLiteral("received"),
         c.db.rows(base + QStringLiteral("i.inviter_id WHERE i.invitee_id = ? AND i.status <> "
                                         "'refused' ORDER BY i.id DESC"),
                   {c.driverId()})},
        {QStringLiteral("sent"),
         c.db.rows(base + QStringLiteral("i.invitee_id WHERE i.inviter_id = ? ORDER BY i.id DESC"),
                   {c.driverId()})}});
}

QString inviteType(const Context &c)
{
    const QString type = c.required(QStringLiteral("type")).trimmed();
    // After trimming, only the four strings "0" to "3" are accepted; anything else is rejected.
    if (type != QLatin1String("0") && type != QLatin1String("1") && type != QLatin1String("2") &&
        type != QLatin1String("3"))
        throw ClientError(QStringLiteral("Type d'invitation inconnu."));
    return type;
}

QJsonObject invite(Context &c)
{
    const QString phone = c.required(QStringLiteral("invitee_phone")).trimmed();
    const QString type = inviteType(c);
    c.db.write([&] {
        // The found id is compared as text with the caller's id, so an invitation to one's own
        // phone number is refused. The phone is always stored as well, and partners relies on it
        // when no account matches.
        const QString invitee = c.db.value(
            QStringLiteral("SELECT id FROM accounts WHERE kind = 'driver' AND phone = ?"), {phone});
        if (invitee == QString::number(c.driverId()))
            throw ClientError(QStringLiteral("Vous ne pouvez pas vous inviter vous-même."));
        c.db.exec(QStringLiteral("INSERT INTO invitations (inviter_id, invitee_id, invitee_phone, "
                                 "type, created_at) VALUES (?, ?, ?, ?, ?)"),
                  {c.driverId(), invitee.toLongLong(), phone, type, c.stamp()});
    });
    return Reply::ok(QJsonObject(), QStringLiteral("L'invitation a été envoyée."));
}

QJsonObject answerInvite(Context &c, const QString &status)
{
    const qint64 id = c.id(QStringLiteral("id_invit"));
    c.db.write([&] {
        // Only the invitee can answer, and only while the status is pending. A second answer, or
        // an answer from another driver, changes nothing and gets 404.
        c.db.exec(QStringLiteral("UPDATE invitations SET status = ? WHERE id = ? AND invitee_id = "
                                 "? AND status = 'pending'"),
                  {status, id, c.driverId()});
        if (c.db.changes() == 0)
            throw ClientError(
                QStringLiteral("Cette invitation n'existe pas ou a déjà reçu une réponse."),
                QStringLiteral("404"));
    });
    return Reply::ok();
}

QJsonObject updateInvite(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id_invit"));
    const QString type = inviteType(c);
    c.db.write([&] {
        // Either side of the invitation may change its type, whatever its status.
        c.db.exec(QStringLiteral("UPDATE invitations SET type = ? WHERE id = ? AND (inviter_id = ? "
                                 "OR invitee_id = ?)"),
                  {type, id, c.driverId(), c.driverId()});
        if (c.db.changes() == 0)
            throw ClientError(QStringLiteral("Cette invitation n'existe pas."),
                              QStringLiteral("404"));
    });
    return Reply::ok();
}

QJsonObject invitedDrivers(Context &c)
{
    // The CASE picks the other side of each accepted invitation, whichever role the caller had;
    // all three placeholders take the caller's id.
    return Reply::ok(c.db.rows(QStringLiteral("SELECT a.id, a.firstname, a.lastname, a.surname AS "
                                              "user, a.phone, a.status FROM invitations i "
                                              "JOIN accounts a ON a.id = CASE WHEN i.inviter_id = "
                                              "? THEN i.invitee_id ELSE i.inviter_id END "
                                              "WHERE i.status = 'accepted' AND (i.inviter_id = ? "
                                              "OR i.invitee_id = ?) ORDER BY a.lastname"),
                               {c.driverId(), c.driverId(), c.driverId()}));
}

} // namespace

void Handlers::addMessages(Routes &r)
{
    // Every route needs driver access. Reach is Group for the public channel, Partners for sending
    // messages and listing invited drivers, and Own for the rest.
    const auto route = [&r](const char *name, Reach reach, Handler h) {
        r.insert(QLatin1String(name), {std::move(h), {Access::Driver, reach}});
    };
    route("get_message_groups", Reach::Own, discussions);
    route("get_messages_private", Reach::Own, privateMessages);
    route("get_messages_public", Reach::Group, publicMessages);
    route("get_notifications", Reach::Own, notifications);
    route("send_message", Reach::Partners, sendMessage);
    route("get_notes", Reach::Own, notes);
    route("add_note", Reach::Own, addNote);
    route("edit_note", Reach::Own, editNote);
    route("remove_note", Reach::Own, removeNote);
    route("get_indep_partners", Reach::Own, partners);
    route("invite_indep_driver", Reach::Own, invite);
    // Accepting and refusing share answerInvite and differ only in the status they write.
    route("accept_indep_invite", Reach::Own,
          [](Context &c) { return answerInvite(c, QStringLiteral("accepted")); });
    route("refuse_indep_invite", Reach::Own,
          [](Context &c) { return answerInvite(c, QStringLiteral("refused")); });
    route("update_indep_invite", Reach::Own, updateInvite);
    route("indep_invited_drivers", Reach::Partners, invitedDrivers);
}
