/*
 * Fills an empty database with a demo of a Lyon dispatch: two groups that overflow into each
 * other, eleven drivers in varied statuses, one customer, a group-1 client book and 42 orders
 * across all sources and statuses. It adds a day of calls, messages, notifications, notes, saved
 * addresses, a card, companies, sectors, stations and invitations. Everything is written in one
 * db.write callback, and timestamps are taken relative to the current time through stamp and day,
 * so the demo always looks recent. Rows point at one another through hard-coded ids that depend on
 * insertion order into empty tables, so fill must run only on a fresh database.
 */
#include "seed.h"

#include "database.h"
#include "passwords.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A seeded place: a full street address with its latitude and longitude in decimal degrees.
struct Place
{
    const char *address;
    double lat;
    double lng;
};

// Real places of Lyon, so that routes and the map look right.
const Place Places[] = {
    {"Gare de Lyon Part-Dieu, 5 Place Charles Béraudier, 69003 Lyon", 45.7606, 4.8593},
    {"Gare de Lyon Perrache, 14 Cours de Verdun Rambaud, 69002 Lyon", 45.7485, 4.8264},
    {"Aéroport Lyon-Saint Exupéry, 69125 Colombier-Saugnieu", 45.7256, 5.0811},
    {"Hôpital Édouard Herriot, 5 Place d'Arsonval, 69003 Lyon", 45.7424, 4.8815},
    {"Centre Hospitalier Lyon Sud, 165 Chemin du Grand Revoyet, 69310 Pierre-Bénite", 45.6966,
     4.8143},
    {"Place Bellecour, 69002 Lyon", 45.7578, 4.8320},
    {"Hôtel de Ville, 1 Place de la Comédie, 69001 Lyon", 45.7676, 4.8364},
    {"Cité Internationale, 50 Quai Charles de Gaulle, 69006 Lyon", 45.7862, 4.8520},
    {"Groupama Stadium, 10 Avenue Simone Veil, 69150 Décines-Charpieu", 45.7653, 4.9822},
    {"Croix-Rousse, 4 Place de la Croix-Rousse, 69004 Lyon", 45.7745, 4.8316},
    {"Vieux Lyon, 2 Place Saint-Jean, 69005 Lyon", 45.7605, 4.8271},
    {"Confluence, 112 Cours Charlemagne, 69002 Lyon", 45.7410, 4.8175},
    {"Villeurbanne Gratte-Ciel, Avenue Henri Barbusse, 69100 Villeurbanne", 45.7691, 4.8800},
    {"Clinique du Parc, 155 Boulevard de Stalingrad, 69006 Lyon", 45.7773, 4.8580},
    {"Musée des Confluences, 86 Quai Perrache, 69002 Lyon", 45.7327, 4.8182},
    {"Parc de la Tête d'Or, Boulevard des Belges, 69006 Lyon", 45.7772, 4.8556},
};
// Places and Clients are indexed modulo these counts throughout, so entries can be added without
// going out of range. categoryOf below must still keep exactly PlaceCount entries, in the same
// order as Places.
constexpr int PlaceCount = int(sizeof(Places) / sizeof(Places[0]));

// A client-book entry, also reused as the passenger of orders and the caller of calls.
struct Person
{
    const char *first;
    const char *last;
    const char *phone;
    const char *email;
};

const Person Clients[] = {
    {"Sophie", "Bernard", "0612345678", "sophie.bernard@example.fr"},
    {"Jean-Pierre", "Moreau", "0623456789", "jp.moreau@example.fr"},
    {"Nadia", "Benali", "0634567890", "nadia.benali@example.fr"},
    {"Marc", "Lefèvre", "0645678901", "marc.lefevre@example.fr"},
    {"Élodie", "Garnier", "0656789012", "elodie.garnier@example.fr"},
    {"Thomas", "Roux", "0667890123", "thomas.roux@example.fr"},
    {"Chantal", "Faure", "0478123456", "chantal.faure@example.fr"},
    {"Karim", "Haddad", "0689012345", "karim.haddad@example.fr"},
    {"Isabelle", "Girard", "0690123456", "isabelle.girard@example.fr"},
    {"Lucas", "Mercier", "0601234567", "lucas.mercier@example.fr"},
    {"Marie-Thérèse", "O'Connor", "0611122233", "mt.oconnor@example.fr"},
    {"Hugo", "Dupuis", "0622233344", "hugo.dupuis@example.fr"},
};
constexpr int ClientCount = int(sizeof(Clients) / sizeof(Clients[0]));

// Compact JSON text for columns such as accounts.profile and orders.extra, which hold JSON objects
// as strings.
QString json(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Fixed-point text, five decimals by default: 45.7606 becomes "45.76060", matching the coordinate
// strings written literally further down.
QString num(double v, int decimals = 5)
{
    return QString::number(v, 'f', decimals);
}

} // namespace

// Every date written comes from one reading of the clock, so all rows of a run agree with each
// other.
void Seed::fill(const Database &db)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    // stamp(minutesAgo) gives the timestamp that many minutes before now. For example, stamp(60 *
    // 24 * 90) is ninety days back, used as a driver's created_at.
    const auto stamp = [&](int minutesAgo) {
        return now.addSecs(-60 * qint64(minutesAgo))
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    // day(offset) gives an order date in day/month/year form, offset days from today: -1 is
    // yesterday and 2 is the day after tomorrow.
    const auto day = [&](int offset) {
        return today.addDays(offset).toString(QStringLiteral("dd/MM/yyyy"));
    };

    db.write([&] {
        // Each group's overflow_group_id names the other. Rules::reaches uses this to let a deb
        // order of one group be seen and taken by the other.
        db.exec(QStringLiteral(
            "INSERT INTO groups (id, name, city, overflow_group_id) VALUES "
            "(1, 'Taxis Lyon Centre', 'Lyon', 2), (2, 'Taxis Villeurbanne', 'Villeurbanne', 1)"));

        // Drivers: every status of the side list, the demo driver first.
        struct Driver
        {
            const char *first, *last, *surname, *phone, *status, *standard;
            int group;
        };
        // Array order sets account ids 1 to 11. The first entry, with DriverPhone, becomes id 1
        // (demo), and the last two entries belong to group 2.
        const Driver drivers[] = {
            {"Camille", "Durand", "Cam", DriverPhone, "free", "on", 1},
            {"Mehdi", "Bouaziz", "Mehdi B", "0611223301", "in_course", "off", 1},
            {"Julien", "Petit", "Jul", "0611223302", "in_station", "off", 1},
            {"Aurélie", "Lambert", "Aurélie", "0611223303", "absent", "off", 1},
            {"Pascal", "Fontaine", "Pascal F", "0611223304", "offline", "off", 1},
            {"Yasmine", "Cherif", "Yas", "0611223305", "standard", "on", 1},
            {"Bruno", "Chevalier", "Bruno", "0611223306", "assistance", "off", 1},
            {"Nathalie", "Rousseau", "Nath", "0611223307", "medical", "off", 1},
            {"Olivier", "Blanc", "Olive", "0611223308", "free", "off", 1},
            {"Sébastien", "Guerin", "Seb", "0611223309", "free", "off", 2},
            {"Laura", "Muller", "Laura", "0611223310", "in_course", "off", 2},
        };
        // Hashed once and reused, so the 20000-iteration derivation runs once and all drivers
        // share one salt and one stored string.
        const QString driverHash = Passwords::hash(QLatin1String(DriverPassword));
        int n = 0;
        for (const Driver &d : drivers) {
            // Positions step through the places five at a time: driver n=4 gets Places[20 % 16],
            // the Lyon Sud hospital. The small per-driver offsets on lat and lng below keep the
            // markers apart.
            const Place &p = Places[(n * 5) % PlaceCount];
            // Values alternate by n to give a mix of cars and vehicle types; for n=2 the plate is
            // GH-174-LY and the siret ends in 1002.
            const QJsonObject profile{
                {QStringLiteral("car"),
                 n % 2 ? QStringLiteral("Toyota Corolla") : QStringLiteral("Skoda Superb")},
                {QStringLiteral("reg"), QStringLiteral("GH-%1-LY").arg(100 + n * 37)},
                {QStringLiteral("vehicule_type"),
                 n % 3 ? QStringLiteral("berline") : QStringLiteral("break")},
                {QStringLiteral("max_people"), QStringLiteral("4")},
                {QStringLiteral("societe"),
                 QStringLiteral("%1 Taxi").arg(QString::fromUtf8(d.last))},
                {QStringLiteral("siret"), QStringLiteral("8123456780%1").arg(1000 + n)},
                {QStringLiteral("city"), QStringLiteral("Lyon")},
                {QStringLiteral("zip"), QStringLiteral("69003")},
                {QStringLiteral("accept_especes"), QStringLiteral("1")},
                {QStringLiteral("accept_CB"), QStringLiteral("1")},
                {QStringLiteral("accept_vitale"),
                 n % 2 ? QStringLiteral("0") : QStringLiteral("1")}};
            // station cycles through 1, 2 and 3, the ids of the group-1 stations inserted further
            // down.
            const QJsonObject extra{
                {QStringLiteral("ecoute"), QStringLiteral("1")},
                {QStringLiteral("css_theme"), QStringLiteral("1")},
                {QStringLiteral("zoom_level"), QStringLiteral("1")},
                {QStringLiteral("station"), QStringLiteral("%1").arg(1 + n % 3)}};
            // The email is first.last in lower case on the demo domain. status_updated_at moves
            // back seven minutes per driver, starting 3 minutes ago for the first.
            db.exec(QStringLiteral(
                        "INSERT INTO accounts (kind, phone, email, password_hash, firstname, "
                        "lastname, surname, civ, "
                        "group_id, status, standard, latitude, longitude, status_updated_at, "
                        "profile, extra, created_at) "
                        "VALUES ('driver', ?, ?, ?, ?, ?, ?, '1', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QLatin1String(d.phone),
                     QStringLiteral("%1.%2@korrivanto.example")
                         .arg(QString::fromUtf8(d.first).toLower(),
                              QString::fromUtf8(d.last).toLower()),
                     driverHash, QString::fromUtf8(d.first), QString::fromUtf8(d.last),
                     QString::fromUtf8(d.surname), d.group, QLatin1String(d.status),
                     QLatin1String(d.standard), num(p.lat + 0.002 * n), num(p.lng - 0.0015 * n),
                     stamp(7 * n + 3), json(profile), json(extra), stamp(60 * 24 * 90)});
            ++n;
        }
        // These constants repeat the ids the loop above produced, in array order: olivier is the
        // ninth entry and sebastien the tenth.
        const qint64 demo = 1, mehdi = 2, julien = 3, olivier = 9, sebastien = 10;

        // Inserted right after the eleven drivers, so this customer gets id 12, the value of
        // customer below.
        db.exec(QStringLiteral("INSERT INTO accounts (kind, phone, email, password_hash, "
                               "firstname, lastname, civ, group_id, "
                               "status, created_at) VALUES ('customer', ?, "
                               "'claire.martin@example.fr', ?, 'Claire', 'Martin', "
                               "'2', 1, 'offline', ?)"),
                {QLatin1String(CustomerPhone), Passwords::hash(QLatin1String(CustomerPassword)),
                 stamp(60 * 24 * 30)});
        const qint64 customer = 12;

        // Group-1 client book: client i gets id i + 1, which orders.client_id and calls.user_id
        // below rely on. Every third client from the second gets civ 2, and the eighth (i == 7) is
        // blacklisted.
        for (int i = 0; i < ClientCount; ++i) {
            const Person &c = Clients[i];
            db.exec(QStringLiteral("INSERT INTO clients (group_id, firstname, lastname, email, "
                                   "phone, civ, base_address, blacklist) "
                                   "VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
                    {QString::fromUtf8(c.first), QString::fromUtf8(c.last), QLatin1String(c.email),
                     QLatin1String(c.phone), i % 3 == 1 ? QStringLiteral("2") : QStringLiteral("1"),
                     QString::fromUtf8(Places[(i + 3) % PlaceCount].address),
                     i == 7 ? QStringLiteral("1") : QStringLiteral("0")});
        }

        // Orders: every list, status, payment means and partner.
        struct Order
        {
            const char *source, *status;
            int dayOffset;
            const char *hour;
            int driver;
            int payment;
            const char *deb;
        };
        // The order index i drives most derived fields below. Reordering entries changes
        // addresses, prices, which rows get the customer (i 16 and 23), private_job (i 3),
        // transferred_from (i 38) and offered_to (i 40).
        const Order orders[] = {
            {"internal", "incoming", 0, "14:30", demo, 1, "0"},
            {"internal", "incoming", 1, "08:15", demo, 5, "0"},
            {"internal", "running", 0, "10:05", demo, 2, "0"},
            {"internal", "incoming", 2, "17:45", demo, 3, "0"},
            {"internal", "incoming", 0, "19:00", demo, 6, "0"},
            {"internal", "incoming", 3, "06:40", demo, 4, "0"},
            {"internal", "incoming", 0, "16:20", 0, 1, "0"},
            {"internal", "incoming", 0, "18:10", 0, 2, "0"},
            {"internal", "incoming", 1, "09:30", 0, 7, "0"},
            {"internal", "incoming", 1, "12:00", 0, 8, "1"},
            {"internal", "incoming", 2, "07:50", 0, 3, "0"},
            {"internal", "incoming", 0, "21:15", 0, 5, "1"},
            {"internal", "running", 0, "11:00", mehdi, 1, "0"},
            {"internal", "ready", 0, "11:20", julien, 2, "0"},
            {"internal", "onboard", 0, "10:40", olivier, 1, "0"},
            {"internal", "incoming", 0, "15:00", sebastien, 3, "1"},
            {"internal", "finished", -1, "09:10", demo, 1, "0"},
            {"internal", "finished", -1, "13:45", demo, 2, "0"},
            {"internal", "finished", -2, "08:00", demo, 3, "0"},
            {"internal", "finished", -2, "18:30", demo, 5, "0"},
            {"internal", "finished", -3, "07:15", demo, 4, "0"},
            {"internal", "finished", -4, "22:05", demo, 7, "0"},
            {"internal", "finished", -5, "11:50", demo, 8, "0"},
            {"internal", "canceled", -1, "16:00", demo, 1, "0"},
            {"internal", "canceled", -3, "10:30", demo, 2, "0"},
            {"karhoo", "incoming", 0, "15:40", 0, 4, "0"},
            {"karhoo", "incoming", 1, "10:10", 0, 4, "0"},
            {"karhoo", "incoming", 0, "20:30", 0, 2, "0"},
            {"francetaxi", "incoming", 0, "13:50", 0, 2, "0"},
            {"francetaxi", "incoming", 1, "06:30", 0, 1, "0"},
            {"galacsi", "incoming", 0, "17:05", 0, 3, "0"},
            {"galacsi", "incoming", 2, "09:00", 0, 3, "0"},
            {"ima", "incoming", 0, "14:10", 0, 3, "0"},
            {"ima", "incoming", 0, "16:45", 0, 3, "0"},
            {"letaxi", "incoming", 0, "15:25", 0, 1, "0"},
            {"letaxi", "incoming", 0, "18:55", 0, 2, "0"},
            {"extern", "incoming", 0, "19:40", 0, 1, "0"},
            {"extern", "incoming", 1, "07:20", 0, 2, "0"},
            {"internal", "incoming", 0, "17:30", demo, 1, "0"}, // transferred to the demo driver
            {"internal", "finished", -1, "20:15", mehdi, 1, "0"},
            {"internal", "incoming", 0, "16:05", 0, 1, "0"},
            {"karhoo", "finished", -2, "12:30", demo, 4, "0"},
        };
        int i = 0;
        for (const Order &o : orders) {
            // The origin and destination walk the places at different steps; for i=1, from is
            // Places[3] and to is Places[11].
            const Place &from = Places[(i * 3) % PlaceCount];
            const Place &to = Places[(i * 7 + 4) % PlaceCount];
            const Person &c = Clients[i % ClientCount];
            // Every fifth order (i 0, 5, 10 and so on) is asap; the rest are scheduled.
            const bool asap = i % 5 == 0;
            // own selects the extra history line, the invoice and the card payment, which are
            // written only for orders of the demo driver.
            const bool own = o.driver == demo;
            const QJsonObject extra{
                {QStringLiteral("PMR"), i % 9 == 0 ? QStringLiteral("1") : QStringLiteral("0")},
                {QStringLiteral("animaux"), i % 7 == 0 ? QStringLiteral("1") : QStringLiteral("0")},
                {QStringLiteral("enfant"), i % 6 == 0 ? QStringLiteral("1") : QStringLiteral("0")},
                {QStringLiteral("vehicule_bas"), QStringLiteral("0")},
                {QStringLiteral("vehicule_haut"), QStringLiteral("0")},
                {QStringLiteral("forfaits"), QStringLiteral("0")},
                {QStringLiteral("vehicule_type"), QStringLiteral("berline")}};
            // The distance lies between 2.5 and 20.4 km. For i=5, 185 % 180 = 5, giving 3.0 km and
            // a price of 6.5 + 3.0 × 1.98 = 12.44.
            const double km = 2.5 + (i * 37 % 180) / 10.0;
            // The value exec returns is taken as the order's id. Orders of the group-2 drivers go
            // to group 2. price is filled only for finished orders, while estimate always holds
            // the same formula. created_at is 24 hours plus i minutes back, one more hour per past
            // day and one less per future day.
            const qint64 id = db.exec(
                QStringLiteral(
                    "INSERT INTO orders (group_id, source, job_type, date, hour, origin, "
                    "origin_lat, origin_lon, dest, "
                    "dest_lat, dest_lon, firstname, lastname, email, phone, civ, obs, payment, "
                    "status, accepted, "
                    "client_id, user_id, people, children, suitcase, private_job, deb, distance, "
                    "price, estimate, sector, "
                    "transferred_from, offered_to, extra, created_at, updated_at) VALUES (?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {o.driver == sebastien || o.driver == 11 ? 2 : 1,
                 QLatin1String(o.source),
                 asap ? QStringLiteral("asap") : QStringLiteral("scheduled"),
                 day(o.dayOffset),
                 QLatin1String(o.hour),
                 QString::fromUtf8(from.address),
                 num(from.lat),
                 num(from.lng),
                 QString::fromUtf8(to.address),
                 num(to.lat),
                 num(to.lng),
                 QString::fromUtf8(c.first),
                 QString::fromUtf8(c.last),
                 QLatin1String(c.email),
                 QLatin1String(c.phone),
                 i % 3 == 1 ? QStringLiteral("Mme.") : QStringLiteral("M."),
                 i % 4 == 0 ? QStringLiteral("Client avec une valise cabine, code porte 4B12")
                            : QString(),
                 QString::number(o.payment),
                 QLatin1String(o.status),
                 o.driver,
                 (i % ClientCount) + 1,
                 i == 16 || i == 23 ? customer : 0,
                 QString::number(1 + i % 3),
                 QString::number(i % 4 == 0 ? 1 : 0),
                 QString::number(i % 3),
                 i == 3 ? QStringLiteral("1") : QStringLiteral("0"),
                 QLatin1String(o.deb),
                 num(km, 1),
                 QString(o.status) == QLatin1String("finished") ? num(6.5 + km * 1.98, 2)
                                                                : QString(),
                 num(6.5 + km * 1.98, 2),
                 QString::number(1 + i % 3),
                 i == 38 ? mehdi : 0,
                 i == 40 ? demo : 0,
                 json(extra),
                 stamp(60 * (24 - o.dayOffset) + i),
                 stamp(i)});
            db.exec(QStringLiteral("INSERT INTO order_history (order_id, timestamp, action) VALUES "
                                   "(?, ?, 'Course créée')"),
                    {id, stamp(60 * 26 + i)});
            if (own)
                db.exec(QStringLiteral(
                            "INSERT INTO order_history (order_id, timestamp, action) VALUES (?, ?, "
                            "'Acceptée par Camille Durand')"),
                        {id, stamp(60 * 25 + i)});
            // Only i=18, the finished demo order with payment 3, gets an invoice. It is numbered
            // F, then this month as yyyyMM, a dash and the order id.
            if (QString(o.status) == QLatin1String("finished") && own && o.payment == 3)
                db.exec(
                    QStringLiteral("INSERT INTO invoices (driver_id, order_id, number, ttc, "
                                   "timestamp, invoice_type, paid, account) "
                                   "VALUES (?, ?, ?, ?, ?, '1', '0', 'Hospices Civils de Lyon')"),
                    {demo, id,
                     QStringLiteral("F%1-%2").arg(today.toString(QStringLiteral("yyyyMM"))).arg(id),
                     num(6.5 + km * 1.98, 2), stamp(60 * 24 * 2)});
            // Finished demo orders with payment 2 or 4 (i 17, 20 and 41) get an accepted card
            // payment with 1.5% fees; for example, 12.44 gives 0.19.
            if (QString(o.status) == QLatin1String("finished") && own &&
                (o.payment == 2 || o.payment == 4))
                db.exec(QStringLiteral(
                            "INSERT INTO card_transactions (driver_id, order_id, amount, fees, "
                            "info, kind, state, ref, "
                            "timestamp) VALUES (?, ?, ?, ?, '', 'payment', 'accepted', '', ?)"),
                        {demo, id, num(6.5 + km * 1.98, 2), num((6.5 + km * 1.98) * 0.015, 2),
                         stamp(60 * 24 + i)});
            ++i;
        }
        // Six invoices without an order, numbered with last month and 9k. For k=3 the amount is
        // 24.5 + 33.9 = 58.40 with type 2; the first four invoices are marked paid.
        for (int k = 0; k < 6; ++k)
            db.exec(QStringLiteral("INSERT INTO invoices (driver_id, order_id, number, ttc, "
                                   "timestamp, invoice_type, paid, account) "
                                   "VALUES (?, 0, ?, ?, ?, ?, ?, ?)"),
                    {demo,
                     QStringLiteral("F%1-9%2")
                         .arg(today.addMonths(-1).toString(QStringLiteral("yyyyMM")))
                         .arg(k),
                     num(24.5 + k * 11.3, 2), stamp(60 * 24 * (8 + k * 3)),
                     k % 2 ? QStringLiteral("2") : QStringLiteral("1"),
                     k < 4 ? QStringLiteral("1") : QStringLiteral("0"),
                     k % 2 ? QStringLiteral("Clinique du Parc")
                           : QStringLiteral("Hospices Civils de Lyon")});

        // A day of calls, with the desk's steps, listeners and recordings.
        for (int k = 0; k < 18; ++k) {
            // Calls walk the client book five at a time: k=3 uses Clients[15 % 12], the fourth
            // client.
            const Person &c = Clients[(k * 5) % ClientCount];
            // k 5, 11 and 17 are missed calls; k 3, 7, 11 and 15 come from unknown numbers, stored
            // with no name and user 0.
            const bool answered = k % 6 != 5;
            const bool known = k % 4 != 3;
            // Answered calls rotate by k % 3 between demo, account 6 and julien.
            const qint64 handler = answered ? (k % 3 == 0 ? demo : (k % 3 == 1 ? 6 : julien)) : 0;
            // Calls are 37 minutes apart, starting 25 minutes ago. Pick-up comes one minute after
            // the incoming time and hang-up three minutes after it.
            const int ago = 25 + k * 37;
            // Answered calls get recording names appel-1.wav and up, by k. Only k 4 is flagged
            // deb, and only k 0 has a done report.
            const qint64 call = db.exec(
                QStringLiteral("INSERT INTO calls (group_id, tel_client, firstname, lastname, "
                               "user_id, timestamp_incomming_call, "
                               "driver_id, timestamp_taxi_decroche, taxi_raccroche_timestamp, "
                               "duration, waiting_time, filename, "
                               "status, deb, report_status) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?)"),
                {QLatin1String(c.phone), known ? QString::fromUtf8(c.first) : QString(),
                 known ? QString::fromUtf8(c.last) : QString(),
                 known ? (k * 5) % ClientCount + 1 : 0, stamp(ago), handler,
                 answered ? stamp(ago - 1) : QString(), answered ? stamp(ago - 3) : QString(),
                 answered ? QString::number(60 + k * 13) : QStringLiteral("0"),
                 QString::number(5 + k * 3),
                 answered ? QStringLiteral("appel-%1.wav").arg(k + 1) : QString(),
                 answered ? QStringLiteral("answered") : QStringLiteral("missed"),
                 k == 4 ? QStringLiteral("1") : QStringLiteral("0"),
                 k == 0 ? QStringLiteral("done") : QString()});
            // Each even answered call gets two listeners, olivier and mehdi.
            if (answered && k % 2 == 0) {
                db.exec(QStringLiteral("INSERT INTO call_listeners (call_id, driver_id, timestamp) "
                                       "VALUES (?, ?, ?)"),
                        {call, olivier, stamp(ago - 1)});
                db.exec(QStringLiteral("INSERT INTO call_listeners (call_id, driver_id, timestamp) "
                                       "VALUES (?, ?, ?)"),
                        {call, mehdi, stamp(ago - 2)});
            }
            // Missed calls are queued for group 1 under julien, with the caller's full name.
            if (!answered)
                db.exec(QStringLiteral("INSERT INTO calls_to_handle (call_id, group_id, driver_id, "
                                       "name, timestamp) "
                                       "VALUES (?, 1, ?, ?, ?)"),
                        {call, julien,
                         QString::fromUtf8(c.first) + QLatin1Char(' ') + QString::fromUtf8(c.last),
                         stamp(ago)});
        }
        // Eight more answered calls from the first eight clients, yesterday at hourly steps. They
        // are handled by demo except when k % 3 is 0 (k 0, 3 and 6).
        for (int k = 0; k < 8; ++k)
            db.exec(
                QStringLiteral("INSERT INTO calls (group_id, tel_client, timestamp_incomming_call, "
                               "driver_id, duration, "
                               "waiting_time, status) VALUES (1, ?, ?, ?, '75', '9', 'answered')"),
                {QLatin1String(Clients[k].phone),
                 now.addDays(-1).addSecs(-3600 * k).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 k % 3 ? demo : 0});
        // Two call-back requests, one by mehdi and one by demo, left with done at its default "0".
        db.exec(
            QStringLiteral(
                "INSERT INTO call_requests (group_id, driver_id, client_number, created_at) VALUES "
                "(1, ?, '0645678901', ?), (1, ?, '0478123456', ?)"),
            {mehdi, stamp(40), demo, stamp(95)});

        // Messages: the group's channel and private discussions.
        struct Msg
        {
            qint64 from, to;
            const char *text;
            int ago;
            const char *read;
        };
        // A to of 0 marks a message to the whole group channel; a driver id marks a private
        // message.
        const Msg messages[] = {
            {mehdi, 0, "Bouchon sur le pont Lafayette, évitez le secteur.", 180, "1"},
            {julien, 0, "Station Part-Dieu : 3 taxis en attente, il manque du monde à Perrache.",
             120, "1"},
            {6, 0, "Rappel : réunion des chauffeurs jeudi à 14h au local.", 90, "1"},
            {demo, 0, "Je prends la course de l'aéroport de 19h.", 45, "1"},
            {olivier, 0, "Contrôle de police quai Claude Bernard \U0001F46E", 20, "1"},
            {mehdi, demo, "Tu peux me remplacer demain matin pour la course Herriot ?", 65, "0"},
            {demo, mehdi, "Oui, pas de souci, envoie-la moi.", 60, "1"},
            {mehdi, demo, "Merci ! Je te la transfère.", 55, "0"},
            {julien, demo, "Ton client de 14h30 a rappelé, il sera en retard de 10 min.", 30, "0"},
        };
        for (const Msg &m : messages)
            db.exec(QStringLiteral("INSERT INTO messages (group_id, from_id, to_id, text, "
                                   "timestamp, read) VALUES (1, ?, ?, ?, ?, ?)"),
                    {m.from, m.to, QString::fromUtf8(m.text), stamp(m.ago), QLatin1String(m.read)});

        struct Notif
        {
            const char *subject, *message, *type;
            int ago;
            const char *read;
        };
        // All notifications go to the demo driver; ago is in minutes, so 60 * 24 is one day back.
        const Notif notifications[] = {
            {"Nouvelle course",
             "Une course vous a été attribuée pour 14:30 depuis la gare Part-Dieu.", "order", 200,
             "1"},
            {"Course transférée", "Mehdi Bouaziz vous a transféré une course pour 17:30.", "order",
             55, "0"},
            {"Message du standard", "Forte demande à l'aéroport ce soir entre 19h et 22h.", "info",
             30, "0"},
            {"Facturation", "2 factures sont en attente de paiement.", "invoice", 60 * 24, "1"},
            {"Mise à jour", "La nouvelle grille tarifaire s'applique dès le 1er du mois.", "info",
             60 * 48, "1"},
        };
        for (const Notif &nt : notifications)
            db.exec(QStringLiteral("INSERT INTO notifications (driver_id, subject, message, "
                                   "timestamp, read, type) VALUES (?, ?, ?, ?, ?, ?)"),
                    {demo, QString::fromUtf8(nt.subject), QString::fromUtf8(nt.message),
                     stamp(nt.ago), QLatin1String(nt.read), QLatin1String(nt.type)});

        // Three notes for the demo driver; the first was edited two days ago, after its creation
        // ten days back.
        db.exec(QStringLiteral(
                    "INSERT INTO notes (driver_id, title, content, created_at, updated_at) VALUES "
                    "(?, 'Codes portes', 'Résidence Les Tilleuls : 4B12\nClinique du Parc : entrée "
                    "urgences côté rue', ?, ?), "
                    "(?, 'Révision', 'Vidange prévue à 150 000 km, garage Gerland.', ?, ?), "
                    "(?, 'Client régulier', 'M. Moreau : toujours le siège avant, paiement par "
                    "chèque.', ?, ?)"),
                {demo, stamp(60 * 24 * 10), stamp(60 * 24 * 2), demo, stamp(60 * 24 * 5),
                 stamp(60 * 24 * 5), demo, stamp(600), stamp(600)});

        // Category ids are fixed so that categoryOf can refer to them.
        db.exec(QStringLiteral("INSERT INTO address_cats (id, group_id, name) VALUES (1, 1, "
                               "'Gares'), (2, 1, 'Hôpitaux'), "
                               "(3, 1, 'Aéroports'), (4, 1, 'Lieux publics')"));
        // One category per place, in the same order as Places: the two stations are 1, the airport
        // is 3, the hospitals and the clinic are 2, and the rest are 4.
        const int categoryOf[PlaceCount] = {1, 1, 3, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4, 4};
        for (int k = 0; k < PlaceCount; ++k) {
            const QString address = QString::fromUtf8(Places[k].address);
            // name is the address up to its first comma, for example "Place Bellecour".
            db.exec(QStringLiteral("INSERT INTO driver_addresses (group_id, driver_id, cat_id, "
                                   "name, address, lat, lng) "
                                   "VALUES (1, ?, ?, ?, ?, ?, ?)"),
                    {demo, categoryOf[k], address.section(QLatin1Char(','), 0, 0), address,
                     num(Places[k].lat), num(Places[k].lng)});
        }
        db.exec(QStringLiteral(
                    "INSERT INTO customer_addresses (user_id, name, address, lat, lng) VALUES "
                    "(?, 'Maison', '12 Rue Victor Hugo, 69002 Lyon', '45.75530', '4.83190'), "
                    "(?, 'Travail', 'Cité Internationale, 50 Quai Charles de Gaulle, 69006 Lyon', "
                    "'45.78620', '4.85200')"),
                {customer, customer});
        // The card validity is month-year, September two years from now.
        db.exec(QStringLiteral("INSERT INTO cards (user_id, last4, validity, state) VALUES (?, "
                               "'4242', ?, 'accepted')"),
                {customer, QStringLiteral("09-%1").arg(today.year() + 2)});

        db.exec(QStringLiteral(
            "INSERT INTO companies (group_id, name, remise, franchise_amount) VALUES "
            "(1, 'Hospices Civils de Lyon', '10', ''), (1, 'Clinique du Parc', '', '15'), "
            "(1, 'Banque Rhône-Alpes', '5', '20'), (1, 'Hôtel Carlton Lyon', '', '')"));

        // Builds a rectangle as four corners in JSON, widened in longitude by 1.4 times size.
        // polygon(45.745, 4.820, 0.02) spans latitude 45.745 to 45.765 and longitude 4.820 to
        // 4.848.
        const auto polygon = [](double lat, double lng, double size) {
            return QString::fromUtf8(
                QJsonDocument(
                    QJsonArray{QJsonObject{{QStringLiteral("latitude"), lat},
                                           {QStringLiteral("longitude"), lng}},
                               QJsonObject{{QStringLiteral("latitude"), lat + size},
                                           {QStringLiteral("longitude"), lng}},
                               QJsonObject{{QStringLiteral("latitude"), lat + size},
                                           {QStringLiteral("longitude"), lng + size * 1.4}},
                               QJsonObject{{QStringLiteral("latitude"), lat},
                                           {QStringLiteral("longitude"), lng + size * 1.4}}})
                    .toJson(QJsonDocument::Compact));
        };
        // The doubled quote in Presqu''île is the SQL escape for one quote; the last sector
        // belongs to group 2.
        db.exec(
            QStringLiteral(
                "INSERT INTO sectors (group_id, name, coordinates) VALUES (1, 'Presqu''île', ?), "
                "(1, 'Part-Dieu', ?), (1, 'Aéroport', ?), (2, 'Villeurbanne', ?)"),
            {polygon(45.745, 4.820, 0.02), polygon(45.752, 4.846, 0.018),
             polygon(45.715, 5.065, 0.025), polygon(45.760, 4.870, 0.02)});
        // Station ids are fixed to match the station values 1 to 3 in the driver extras. The
        // invitations that follow link the demo driver with ids 10 and 11: an accepted one to 10,
        // a pending one to 11, and one pending back from 11 to the demo phone.
        db.exec(QStringLiteral("INSERT INTO stations (id, group_id, name, lat, lng) VALUES "
                               "(1, 1, 'Station Part-Dieu', '45.76060', '4.85930'), (2, 1, "
                               "'Station Perrache', '45.74850', '4.82640'), "
                               "(3, 1, 'Station Bellecour', '45.75780', '4.83200'), (4, 2, "
                               "'Station Gratte-Ciel', '45.76910', '4.88000')"));

        // Independent drivers: one partnership, one invitation each way.
        db.exec(QStringLiteral("INSERT INTO invitations (inviter_id, invitee_id, invitee_phone, "
                               "type, status, created_at) VALUES "
                               "(?, ?, '0611223309', '3', 'accepted', ?), (?, ?, '0611223310', "
                               "'1', 'pending', ?), "
                               "(?, ?, ?, '2', 'pending', ?)"),
                {demo, sebastien, stamp(60 * 24 * 20), demo, 11, stamp(60 * 24), 11, demo,
                 QLatin1String(DriverPhone), stamp(300)});
    });
}
