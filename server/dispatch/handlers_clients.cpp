// The group's clients (with blacklisting), preset addresses and their
// categories, and the companies with an account.
#include "database.h"
#include "handlers.h"

#include <cmath>

namespace {

// Shared select list for client rows, with a trailing space so callers can append a WHERE clause
// directly. displayText joins first and last name and modelValue repeats the phone, giving each
// row a label and a value for pick lists.
const QString ClientColumns = QStringLiteral(
    "SELECT id, firstname, lastname, email, phone, civ, base_address, blacklist, picture, group_id "
    "AS 'group', "
    "firstname || ' ' || lastname AS displayText, phone AS modelValue FROM clients ");

// Works in two modes: phone autocomplete, or a paged name search sorted by last name.
QJsonObject userList(Context &c)
{
    const auto [rows, offset] = c.paging();
    // Autocomplete needs both keys present. It uses the page size as its limit and ignores the
    // offset. An empty phone matches every client, because instr with an empty needle returns 1.
    if (c.has(QStringLiteral("autocomplete")) && c.has(QStringLiteral("phone"))) {
        const QString phone = c.text(QStringLiteral("phone")).trimmed();
        return Reply::ok(
            c.db.rows(ClientColumns + QStringLiteral("WHERE group_id = ? AND instr(phone, ?) > 0 "
                                                     "ORDER BY lastname LIMIT ?"),
                      {c.groupId(), phone, rows}));
    }
    const QString name = c.text(QStringLiteral("name")).trimmed();
    // Only "desc" flips the order; any other value, or none, sorts ascending. Because sort can
    // only be one of these two words, the ORDER BY text that gets concatenated stays fixed.
    const QString sort = c.text(QStringLiteral("sort")) == QLatin1String("desc")
                             ? QStringLiteral("DESC")
                             : QStringLiteral("ASC");
    // name is bound twice. The first copy lets an empty name skip the filter. The second is
    // matched case-insensitively inside "firstname lastname", so a first name followed by the
    // start of a last name also matches.
    return Reply::ok(
        c.db.rows(ClientColumns +
                      QStringLiteral("WHERE group_id = ? AND (? = '' OR instr(lower(firstname || ' "
                                     "' || lastname), lower(?)) > 0) "
                                     "ORDER BY lastname ") +
                      sort + QStringLiteral(", firstname LIMIT ? OFFSET ?"),
                  {c.groupId(), name, name, rows, offset}));
}

// Loads one client of the caller's group or throws 404. Callers use it both as an existence check
// before a write and to return the stored row after it.
QJsonObject clientById(Context &c, qint64 id)
{
    const QJsonObject client = c.db.row(
        ClientColumns + QStringLiteral("WHERE id = ? AND group_id = ?"), {id, c.groupId()});
    if (client.isEmpty())
        throw ClientError(QStringLiteral("Ce client n'existe pas."), QStringLiteral("404"));
    return client;
}

QJsonObject userDetails(Context &c)
{
    return Reply::ok(QJsonArray{clientById(c, c.id(QStringLiteral("user_id")))});
}

// Matches the term against last names only, case-insensitively, and returns at most 10 clients.
// The "? <> ''" test makes an empty term return nothing rather than everyone.
QJsonObject suggest(Context &c)
{
    const QString term = c.text(QStringLiteral("term")).trimmed();
    return Reply::ok(c.db.rows(
        ClientColumns +
            QStringLiteral("WHERE group_id = ? AND ? <> '' AND "
                           "instr(lower(lastname), lower(?)) > 0 ORDER BY lastname LIMIT 10"),
        {c.groupId(), term, term}));
}

QJsonObject saveClient(Context &c)
{
    const qint64 id = c.id(QStringLiteral("user_id"));
    // The group check and the update share one write, so a client of another group is rejected
    // before anything changes. All five fields are overwritten with what the request carries,
    // including empty values.
    c.db.write([&] {
        clientById(c, id);
        c.db.exec(QStringLiteral("UPDATE clients SET firstname = ?, lastname = ?, email = ?, phone "
                                 "= ?, base_address = ? "
                                 "WHERE id = ? AND group_id = ?"),
                  {c.text(QStringLiteral("firstname")), c.text(QStringLiteral("lastname")),
                   c.text(QStringLiteral("email")), c.text(QStringLiteral("phone")),
                   c.text(QStringLiteral("base_address")), id, c.groupId()});
    });
    // The row is read again after the write so the reply shows what was stored.
    return Reply::ok(clientById(c, id), QStringLiteral("La fiche client a été enregistrée."));
}

QJsonObject createClient(Context &c)
{
    const QString phone = c.required(QStringLiteral("phone")).trimmed();
    // Only the phone is required. exec returns the new row's id, which the reply then reloads.
    const qint64 id = c.db.write([&] {
        return c.db.exec(
            QStringLiteral(
                "INSERT INTO clients (group_id, firstname, lastname, email, phone, base_address) "
                "VALUES (?, ?, ?, ?, ?, ?)"),
            {c.groupId(), c.text(QStringLiteral("firstname")), c.text(QStringLiteral("lastname")),
             c.text(QStringLiteral("email")), phone, c.text(QStringLiteral("base_address"))});
    });
    return Reply::ok(clientById(c, id), QStringLiteral("Le client a été créé."));
}

QJsonObject blacklist(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    // Any value other than "0" sets the flag, including a missing field, whose default is "1".
    // Only an explicit "0" clears it.
    const QString flag =
        c.text(QStringLiteral("blacklist"), QStringLiteral("1")) == QLatin1String("0")
            ? QStringLiteral("0")
            : QStringLiteral("1");
    c.db.write([&] {
        clientById(c, id);
        // The update filters by id alone; the clientById call just before it, in the same write,
        // has already confirmed the client is in the caller's group.
        c.db.exec(QStringLiteral("UPDATE clients SET blacklist = ? WHERE id = ?"), {flag, id});
    });
    return Reply::ok(clientById(c, id));
}

QJsonObject blacklistPhone(Context &c)
{
    const QString phone = c.required(QStringLiteral("phone")).trimmed();
    c.db.write([&] {
        // Flags every client of the group whose phone is exactly this number.
        c.db.exec(
            QStringLiteral("UPDATE clients SET blacklist = '1' WHERE phone = ? AND group_id = ?"),
            {phone, c.groupId()});
        // When no client has the number yet, a bare client holding only the phone and the flag is
        // created. The number is thus blacklisted before anyone records a name for it.
        if (c.db.changes() == 0)
            c.db.exec(QStringLiteral(
                          "INSERT INTO clients (group_id, phone, blacklist) VALUES (?, ?, '1')"),
                      {c.groupId(), phone});
    });
    return Reply::ok(QJsonObject(), QStringLiteral("Le numéro a été ajouté à la liste noire."));
}

// The left join keeps addresses without a category, and their cat_name is then an empty string.
const QString AddressColumns =
    QStringLiteral("SELECT a.id, a.name, a.address, a.lat, a.lng, a.cat_id AS cat, "
                   "coalesce(k.name, '') AS cat_name "
                   "FROM driver_addresses a LEFT JOIN address_cats k ON k.id = a.cat_id ");

QJsonObject addresses(Context &c, bool byCategory)
{
    // byCategory comes from the route, not the request. One route filters by the "cat" field; the
    // other lists every address of the group.
    if (byCategory)
        return Reply::ok(
            c.db.rows(AddressColumns +
                          QStringLiteral("WHERE a.group_id = ? AND a.cat_id = ? ORDER BY a.name"),
                      {c.groupId(), c.id(QStringLiteral("cat"))}));
    // Sorting on the raw k.name puts addresses without a category, whose k.name is null, ahead of
    // the named categories, since SQLite sorts nulls first.
    return Reply::ok(
        c.db.rows(AddressColumns + QStringLiteral("WHERE a.group_id = ? ORDER BY k.name, a.name"),
                  {c.groupId()}));
}

QJsonObject categories(Context &c)
{
    return Reply::ok(c.db.rows(
        QStringLiteral("SELECT id, name FROM address_cats WHERE group_id = ? ORDER BY name"),
        {c.groupId()}));
}

// Reads "cat" and throws unless that category belongs to the caller's group. It is called inside
// writes, so the check and the write happen together.
qint64 category(const Context &c)
{
    const qint64 cat = c.id(QStringLiteral("cat"));
    if (c.db.number(
            QStringLiteral("SELECT count(*) FROM address_cats WHERE id = ? AND group_id = ?"),
            {cat, c.groupId()}) == 0)
        throw ClientError(QStringLiteral("Cette catégorie n'existe pas."));
    return cat;
}

QJsonObject saveAddress(Context &c)
{
    const QString name = c.required(QStringLiteral("name"));
    const QString address = c.required(QStringLiteral("address"));
    // category(c) runs while the bound values are built inside the write, so an unknown category
    // aborts before the insert.
    const qint64 id = c.db.write([&] {
        return c.db.exec(QStringLiteral("INSERT INTO driver_addresses (group_id, driver_id, "
                                        "cat_id, name, address) VALUES (?, ?, ?, ?, ?)"),
                         {c.groupId(), c.driverId(), category(c), name, address});
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("L'adresse a été enregistrée."));
}

QJsonObject updateAddress(Context &c)
{
    const qint64 id = c.id(QStringLiteral("id"));
    const QString name = c.required(QStringLiteral("name"));
    const QString address = c.required(QStringLiteral("address"));
    c.db.write([&] {
        // The order of checks is: existence first (404), then category() while the update's values
        // are built, which throws its own error for a foreign or unknown category.
        if (c.db.number(QStringLiteral(
                            "SELECT count(*) FROM driver_addresses WHERE id = ? AND group_id = ?"),
                        {id, c.groupId()}) == 0)
            throw ClientError(QStringLiteral("Cette adresse n'existe pas."), QStringLiteral("404"));
        c.db.exec(QStringLiteral("UPDATE driver_addresses SET name = ?, address = ?, cat_id = ? "
                                 "WHERE id = ? AND group_id = ?"),
                  {name, address, category(c), id, c.groupId()});
        // changes() is checked again after the update and gives the same 404 when no row changed.
        if (c.db.changes() == 0)
            throw ClientError(QStringLiteral("Cette adresse n'existe pas."), QStringLiteral("404"));
    });
    return Reply::ok(QJsonObject{{QStringLiteral("id"), QString::number(id)}},
                     QStringLiteral("L'adresse a été modifiée."));
}

// Reverse geocoding from the places the server knows: the nearest preset
// address or station within 2 km, else the coordinates themselves.
QJsonObject nearestAddress(Context &c)
{
    // Latitude and longitude come from the fields "lat" and "long", each checked by coordinate
    // against 90 and 180.
    const double lat = c.coordinate(QStringLiteral("lat"), 90).toDouble();
    const double lng = c.coordinate(QStringLiteral("long"), 180).toDouble();
    // Only preset addresses that have a latitude take part, while every station does. UNION ALL
    // takes its column names from the first select, so a station's name is read under "address".
    const QJsonArray places =
        c.db.rows(QStringLiteral("SELECT address, lat, lng FROM driver_addresses WHERE group_id = "
                                 "? AND lat <> '' UNION ALL "
                                 "SELECT name, lat, lng FROM stations WHERE group_id = ?"),
                  {c.groupId(), c.groupId()});
    QString best;
    // Starting the best distance at 2000 admits only places nearer than the 2 km limit.
    double bestDistance = 2000;
    for (const QJsonValue &v : places) {
        const QJsonObject p = v.toObject();
        // Degree differences are scaled by 111320 into the unit of that limit, and the east-west
        // part is shrunk by cos(lat). A place 0.01 degrees due north gives 0.01 × 111320 = 1113.2,
        // under 2000, so it is taken.
        const double dLat = (p.value(QLatin1String("lat")).toString().toDouble() - lat) * 111320;
        const double dLng = (p.value(QLatin1String("lng")).toString().toDouble() - lng) * 111320 *
                            std::cos(lat * M_PI / 180);
        const double d = std::sqrt(dLat * dLat + dLng * dLng);
        // Strict less-than keeps the first of two equally near places.
        if (d < bestDistance) {
            bestDistance = d;
            best = p.value(QLatin1String("address")).toString();
        }
    }
    // If no place is in range, or the nearest place has empty text, the reply falls back to the
    // coordinates with five decimals each.
    if (best.isEmpty())
        best = QStringLiteral("%1, %2").arg(lat, 0, 'f', 5).arg(lng, 0, 'f', 5);
    return Reply::ok(QJsonObject{{QStringLiteral("address"), best}});
}

QJsonObject companies(Context &c)
{
    return Reply::ok(
        c.db.rows(QStringLiteral(
                      "SELECT id, name, remise, franchise_amount FROM companies WHERE group_id = ? "
                      "ORDER BY name"),
                  {c.groupId()}));
}

} // namespace

// Every route needs driver access; save_driver_address is the only one with Own reach.
void Handlers::addClients(Routes &r)
{
    const auto route = [&r](const char *name, Reach reach, Handler h) {
        r.insert(QLatin1String(name), {std::move(h), {Access::Driver, reach}});
    };
    route("user_list", Reach::Group, userList);
    route("user_details", Reach::Group, userDetails);
    route("suggest_user", Reach::Group, suggest);
    route("save_client_name", Reach::Group, saveClient);
    route("create_user", Reach::Group, createClient);
    route("blacklist_user", Reach::Group, blacklist);
    route("blacklist_user_phone", Reach::Group, blacklistPhone);
    // The same function serves two routes, one listing a single category and one listing all
    // addresses.
    route("get_driver_addresses", Reach::Group, [](Context &c) { return addresses(c, true); });
    route("get_driver_addresses_all", Reach::Group, [](Context &c) { return addresses(c, false); });
    route("get_driver_addresses_cat", Reach::Group, categories);
    route("save_driver_address", Reach::Own, saveAddress);
    route("update_driver_address", Reach::Group, updateAddress);
    route("get_address", Reach::Group, nearestAddress);
    route("get_companies", Reach::Group, companies);
}
