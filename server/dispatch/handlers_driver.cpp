// The driver's own state and profile, the group's drivers for lists and the
// map, sectors, pictures, the health-card report, the insurance look-up and
// the le.taxi registration.
#include "database.h"
#include "handlers.h"
#include "passwords.h"
#include "rules.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <utility>

namespace {

// A broken or missing column never stops a handler: QJsonDocument::object() returns an empty
// object for empty text, invalid JSON or a top-level array. Callers treat that as "no keys stored
// yet".
QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Writes the object as single-line JSON text for the JSON columns. parse reads it back.
QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Merges the listed form fields into one JSON column of the driver's row.
void mergeInto(const Context &c, const QString &column, const QStringList &fields)
{
    // The SELECT and the UPDATE run inside the same c.db.write call, so the merge starts from the
    // row as it stands inside that call and writes the whole object back.
    c.db.write([&] {
        // The column name is spliced into the SQL text rather than bound, so callers pass only
        // fixed column names ("extra", "display"). Values go through the "?" placeholders.
        QJsonObject current = parse(c.db.value(QStringLiteral("SELECT ") + column +
                                                   QStringLiteral(" FROM accounts WHERE id = ?"),
                                               {c.driverId()}));
        // Only fields present in the request are touched. Absent fields and keys outside the list
        // keep their stored value. Example: fields {bluetooth, volume} and a request carrying only
        // volume=50 change the "volume" key and nothing else.
        for (const QString &f : fields)
            if (c.has(f))
                current.insert(f, c.text(f));
        c.db.exec(QStringLiteral("UPDATE accounts SET ") + column +
                      QStringLiteral(" = ? WHERE id = ?"),
                  {compact(current), c.driverId()});
    });
}

// Takes an explicit id rather than the caller's own, so the same helper can read a column of any
// account row. It has the same empty-object result as parse.
QJsonObject readJson(const Context &c, const QString &column, qint64 id)
{
    return parse(c.db.value(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM accounts WHERE id = ?"), {id}));
}

// The only values setDriverStatus accepts. They are stored as-is in accounts.status, where
// sidebar, nearTaxis and mapDrivers compare against these exact strings.
const QStringList DriverStatuses{QStringLiteral("in_station"), QStringLiteral("in_course"),
                                 QStringLiteral("free"), QStringLiteral("offline"),
                                 QStringLiteral("absent")};

// The status is checked against DriverStatuses before anything is written. The write also sets
// status_updated_at, the key that the driver lists are ordered by. The reply echoes the request's
// "status" field exactly as sent, next to the validated id. Two route names lead here.
QJsonObject setDriverStatus(Context &c)
{
    // Trimmed, so " free " is accepted as "free"; the comparison is still case-sensitive.
    const QString statusId = c.required(QStringLiteral("statusid")).trimmed();
    if (!DriverStatuses.contains(statusId))
        throw ClientError(QStringLiteral("Statut inconnu."));
    c.db.write([&] {
        c.db.exec(
            QStringLiteral("UPDATE accounts SET status = ?, status_updated_at = ? WHERE id = ?"),
            {statusId, c.stamp(), c.driverId()});
    });
    return Reply::ok(QJsonObject{{QStringLiteral("status"), c.text(QStringLiteral("status"))},
                                 {QStringLiteral("statusid"), statusId}});
}

// Only "1" and "on" switch the desk on. Any other value stores "off", for example "0", "yes" or
// "ON", since the comparison is case-sensitive.
QJsonObject setStandard(Context &c)
{
    const QString status = c.required(QStringLiteral("status")).trimmed();
    const QString on = (status == QLatin1String("1") || status == QLatin1String("on"))
                           ? QStringLiteral("on")
                           : QStringLiteral("off");
    c.db.write([&] {
        c.db.exec(QStringLiteral("UPDATE accounts SET standard = ? WHERE id = ?"),
                  {on, c.driverId()});
    });
    return Reply::ok(QJsonObject{{QStringLiteral("standard"), on}});
}

// Toggles rather than sets. A stored '1' becomes '0', and anything else, including NULL or an
// empty value, becomes '1'. The SELECT runs inside the same write, so it returns the value just
// written.
QJsonObject superStandard(Context &c)
{
    const QString value = c.db.write([&] {
        c.db.exec(QStringLiteral("UPDATE accounts SET super_standard = CASE super_standard WHEN "
                                 "'1' THEN '0' ELSE '1' END "
                                 "WHERE id = ?"),
                  {c.driverId()});
        return c.db.value(QStringLiteral("SELECT super_standard FROM accounts WHERE id = ?"),
                          {c.driverId()});
    });
    // The reply key is prio_standard: '1' is reported as "on", every other value as "off".
    return Reply::ok(
        QJsonObject{{QStringLiteral("prio_standard"),
                     value == QLatin1String("1") ? QStringLiteral("on") : QStringLiteral("off")}});
}

// The keys of the extra JSON column that update_driver_extra may change through mergeInto; any
// other key in the request is ignored.
const QStringList ExtraFields{QStringLiteral("appel_client"),
                              QStringLiteral("appel_generale"),
                              QStringLiteral("chauffeur_en_station"),
                              QStringLiteral("super_standard"),
                              QStringLiteral("html_geo"),
                              QStringLiteral("lecture"),
                              QStringLiteral("mini_message"),
                              QStringLiteral("zoom_level"),
                              QStringLiteral("css_theme"),
                              QStringLiteral("ecoute"),
                              QStringLiteral("fav_sector")};
// The keys of the display JSON column. getDisplay reports every one of them, and
// save_radio_options writes the last two through mergeInto.
const QStringList DisplayFields{QStringLiteral("status"),
                                QStringLiteral("standard"),
                                QStringLiteral("radio"),
                                QStringLiteral("appel"),
                                QStringLiteral("carte"),
                                QStringLiteral("message"),
                                QStringLiteral("planning"),
                                QStringLiteral("reglages"),
                                QStringLiteral("status_deployed"),
                                QStringLiteral("standard_deployed"),
                                QStringLiteral("radio_deployed"),
                                QStringLiteral("appel_deployed"),
                                QStringLiteral("planning_deployed"),
                                QStringLiteral("bluetooth"),
                                QStringLiteral("volume")};
// Profile fields kept as sent. The passwords of outside services are not
// kept by this server: only whether one was given.
const QStringList ProfileFields{QStringLiteral("user"),
                                QStringLiteral("reg"),
                                QStringLiteral("car"),
                                QStringLiteral("gps_precision"),
                                QStringLiteral("societe"),
                                QStringLiteral("siege"),
                                QStringLiteral("siret"),
                                QStringLiteral("tva"),
                                QStringLiteral("iban"),
                                QStringLiteral("bic"),
                                QStringLiteral("legal_type"),
                                QStringLiteral("registration_proof"),
                                QStringLiteral("identity_proof"),
                                QStringLiteral("association"),
                                QStringLiteral("declaration"),
                                QStringLiteral("accept_card"),
                                QStringLiteral("birthdate"),
                                QStringLiteral("city"),
                                QStringLiteral("zip"),
                                QStringLiteral("address"),
                                QStringLiteral("accept_assistance"),
                                QStringLiteral("accept_especes"),
                                QStringLiteral("accept_CB"),
                                QStringLiteral("max_people"),
                                QStringLiteral("vehicule_type"),
                                QStringLiteral("accept_vitale"),
                                QStringLiteral("vehicule_bas"),
                                QStringLiteral("vehicule_haut"),
                                QStringLiteral("animaux"),
                                QStringLiteral("forfaits"),
                                QStringLiteral("enfant"),
                                QStringLiteral("smartvitale"),
                                QStringLiteral("vitale_login"),
                                QStringLiteral("urgence"),
                                QStringLiteral("accept_ameliePro"),
                                QStringLiteral("ameliePro_login"),
                                QStringLiteral("accept_cheque"),
                                QStringLiteral("PMR"),
                                QStringLiteral("accept_amex")};

// The reply rewrites ecoute as on/off, but the stored value stays as sent. Example: a stored "1"
// is reported as "on", while a stored "on" is reported as "off", because only "1" counts.
QJsonObject updateExtra(Context &c)
{
    mergeInto(c, QStringLiteral("extra"), ExtraFields);
    QJsonObject extra = readJson(c, QStringLiteral("extra"), c.driverId());
    extra.insert(QStringLiteral("ecoute"),
                 extra.value(QLatin1String("ecoute")).toString() == QLatin1String("1")
                     ? QStringLiteral("on")
                     : QStringLiteral("off"));
    return Reply::ok(extra);
}

QJsonObject updateDisplay(Context &c)
{
    // The reply carries the whole display object after the merge, not just the keys this request
    // changed.
    mergeInto(c, QStringLiteral("display"), DisplayFields);
    return Reply::ok(readJson(c, QStringLiteral("display"), c.driverId()));
}

// Defaults exist only in the reply and are never written back. A missing key shows as "1", or "80"
// for volume. Example: an empty column is reported as fourteen keys set to "1" plus volume "80".
QJsonObject getDisplay(Context &c)
{
    QJsonObject display = readJson(c, QStringLiteral("display"), c.driverId());
    for (const QString &f : DisplayFields)
        if (!display.contains(f))
            display.insert(f, f == QLatin1String("volume") ? QStringLiteral("80")
                                                           : QStringLiteral("1"));
    return Reply::ok(display);
}

// The kind = 'driver' filter makes other kinds of account answer 404 just like unknown ids.
// current_course is the highest order id this driver accepted among running, ready and onboard
// orders, or '' when there is none. "group" is quoted in the alias because GROUP is an SQL
// keyword.
QJsonObject driverRecord(const Context &c, qint64 id)
{
    QJsonObject row = c.db.row(
        QStringLiteral(
            "SELECT id, firstname, lastname, surname AS user, email, phone, status, latitude, "
            "longitude, note, "
            "status_updated_at, picture, car_picture, group_id AS 'group', "
            "(SELECT coalesce(max(o.id), '') FROM orders o WHERE o.accepted = a.id AND o.status IN "
            "('running','ready','onboard')) AS current_course FROM accounts a WHERE id = ? AND "
            "kind = 'driver'"),
        {id});
    if (row.isEmpty())
        throw ClientError(QStringLiteral("Ce chauffeur n'existe pas."), QStringLiteral("404"));
    return row;
}

// Without an "id" field the caller's own record is returned. With one, the card of that driver is
// returned, which also covers the caller's own id.
QJsonObject driver(Context &c)
{
    const qint64 id = c.has(QStringLiteral("id")) ? c.id(QStringLiteral("id")) : c.driverId();
    QJsonObject row = driverRecord(c, id);
    // A foreign record gets no profile merge, so only the columns of driverRecord leave the
    // server. It is visible to a driver in the same group, or to one linked by an accepted
    // invitation in either direction. That is why the pair is bound twice, once in each order.
    if (id != c.driverId()) {
        // Another driver: what the driver card shows, within the group or a partner.
        const bool visible =
            row.value(QLatin1String("group")).toString().toLongLong() == c.groupId() ||
            c.db.number(
                QStringLiteral(
                    "SELECT count(*) FROM invitations WHERE status = 'accepted' AND "
                    "((inviter_id = ? AND invitee_id = ?) OR (inviter_id = ? AND invitee_id = ?))"),
                {c.driverId(), id, id, c.driverId()}) > 0;
        if (!visible)
            throw ClientError(QStringLiteral("Accès refusé."), QStringLiteral("403"));
        return Reply::ok(row);
    }
    // Profile keys are added only where the row has no such key, so account columns win. Example:
    // "user" is already in the row as the surname column, so a "user" key in the profile JSON does
    // not replace it.
    const QJsonObject profile = readJson(c, QStringLiteral("profile"), id);
    for (auto it = profile.begin(); it != profile.end(); ++it)
        if (!row.contains(it.key()))
            row.insert(it.key(), it.value());
    // The reply always holds every profile form field. Fields never saved come back as empty
    // strings, so the client form finds each key.
    for (const QString &f : ProfileFields)
        if (!row.contains(f))
            row.insert(f, QString());
    // Secrets are never sent back.
    row.insert(QStringLiteral("pass"), QString());
    // updateDriver never stores these two values; it keeps only vitale_pass_set and
    // ameliePro_pass_set. Those flags pass through from the profile merge above.
    row.insert(QStringLiteral("vitale_pass"), QString());
    row.insert(QStringLiteral("ameliePro_pass"), QString());
    return Reply::ok(row);
}

// Builds the car block from three sources: the extra column, the profile column and the account
// row. car_id is the driver's own account id, and car_picture_url is the car_picture column of the
// row.
QJsonObject driverExtra(Context &c)
{
    QJsonObject extra = readJson(c, QStringLiteral("extra"), c.driverId());
    const QJsonObject profile = readJson(c, QStringLiteral("profile"), c.driverId());
    const QJsonObject me = driverRecord(c, c.driverId());
    extra.insert(QStringLiteral("car_id"), QString::number(c.driverId()));
    extra.insert(QStringLiteral("car_picture_url"), me.value(QLatin1String("car_picture")));
    // The "4" default applies only when max_people is absent or not a string. A stored empty
    // string is returned as "", not "4".
    extra.insert(QStringLiteral("car_capacity"),
                 profile.value(QLatin1String("max_people")).toString(QStringLiteral("4")));
    extra.insert(QStringLiteral("car_name"), profile.value(QLatin1String("car")));
    extra.insert(QStringLiteral("car_type"), profile.value(QLatin1String("vehicule_type")));
    extra.insert(QStringLiteral("car_reg"), profile.value(QLatin1String("reg")));
    // The vehicle's switches, stored under the profile form's names; "0" when never set.
    static const std::pair<const char *, const char *> Switches[] = {
        {"car_pmr", "PMR"},      {"car_low", "vehicule_bas"},  {"car_high", "vehicule_haut"},
        {"car_pets", "animaux"}, {"car_flatrate", "forfaits"}, {"car_minor_child", "enfant"}};
    for (const auto &[answerKey, profileKey] : Switches)
        extra.insert(QLatin1String(answerKey),
                     profile.value(QLatin1String(profileKey)).toString(QStringLiteral("0")));
    return Reply::ok(extra);
}

// Both checks run before the write, so a rejected request changes nothing. The e-mail check asks
// only for an '@' in the trimmed text. An empty e-mail passes. An empty password means "keep the
// current one".
QJsonObject updateDriver(Context &c)
{
    const QString email = c.text(QStringLiteral("email")).trimmed();
    if (!email.isEmpty() && !email.contains(QLatin1Char('@')))
        throw ClientError(QStringLiteral("L'adresse e-mail n'est pas valide."));
    const QString pass = c.text(QStringLiteral("pass"));
    // size() counts UTF-16 code units, so a five-letter password with one character outside the
    // basic plane passes as six.
    if (!pass.isEmpty() && pass.size() < 6)
        throw ClientError(QStringLiteral("Le mot de passe doit contenir au moins 6 caractères."));
    c.db.write([&] {
        // The profile read, the merge and the UPDATE happen in one write call. Fields not sent
        // keep their stored values.
        QJsonObject profile = readJson(c, QStringLiteral("profile"), c.driverId());
        for (const QString &f : ProfileFields)
            if (c.has(f))
                profile.insert(f, c.text(f));
        // The outside passwords themselves are not in ProfileFields and are never stored. Sending
        // one sets "<name>_set" to "1". Example: vitale_pass="x" stores vitale_pass_set = "1".
        // Sending an empty value leaves an existing flag as it is.
        for (const char *secret : {"vitale_pass", "ameliePro_pass"})
            if (!c.text(QLatin1String(secret)).isEmpty())
                profile.insert(QLatin1String(secret) + QStringLiteral("_set"), QStringLiteral("1"));
        // The SET clause is built step by step. sets and params must stay in the same order, and
        // the driver id is appended last for the WHERE placeholder. The profile column is always
        // rewritten, even when no profile field was sent.
        QStringList sets{QStringLiteral("profile = ?")};
        QVariantList params{compact(profile)};
        // The column names come from this fixed list, so only these three names are ever
        // concatenated into the SQL.
        for (const char *field : {"firstname", "lastname", "email"}) {
            if (c.has(QLatin1String(field))) {
                sets << QLatin1String(field) + QStringLiteral(" = ?");
                params << c.text(QLatin1String(field));
            }
        }
        // "user" is also a ProfileFields entry, so it is written twice: into the profile JSON and
        // into the surname column that driverRecord reports as "user".
        if (c.has(QStringLiteral("user"))) {
            sets << QStringLiteral("surname = ?");
            params << c.text(QStringLiteral("user"));
        }
        if (!pass.isEmpty()) {
            sets << QStringLiteral("password_hash = ?");
            // Only the hash from Passwords::hash is stored, never the password text.
            params << Passwords::hash(pass);
        }
        params << c.driverId();
        c.db.exec(QStringLiteral("UPDATE accounts SET ") + sets.join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE id = ?"),
                  params);
    });
    return Reply::ok(QJsonObject(), QStringLiteral("Votre profil a été mis à jour."));
}

// Pictures arrive as Base64; only what decodes as a picture of a sane size
// is kept, re-encoded as PNG under a generated name. The picture it replaces
// (same account, same purpose) is removed once the change is stored.
QString storePicture(const Context &c, const QString &base64, const QString &purpose,
                     QStringList &replaced)
{
    // reader.size() comes from the image header where the format provides it. An oversized image
    // is therefore refused before read() decodes it into memory.
    constexpr int MaxSide = 4096;
    QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // The format is taken from the bytes themselves, since there is no file name to go by.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // An unreadable header gives the "not an image" message. A readable one that is too large
    // gives the size message. Example: 5000 × 300 fails on width with the size message, while 4096
    // × 4096 passes.
    if (!size.isValid() || size.width() > MaxSide || size.height() > MaxSide)
        throw ClientError(
            size.isValid() ? QStringLiteral("L'image est trop grande (4096 × 4096 au plus).")
                           : QStringLiteral("Le fichier envoyé n'est pas une image PNG ou JPEG."));
    const QImage image = reader.read();
    if (image.isNull())
        throw ClientError(QStringLiteral("Le fichier envoyé n'est pas une image PNG ou JPEG."));
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    // Any format QImageReader can decode gets this far. Only the freshly encoded PNG bytes are
    // written, never the uploaded bytes.
    if (!image.save(&out, "PNG"))
        throw ClientError(QStringLiteral("Le fichier envoyé n'est pas une image PNG ou JPEG."));
    // Four quint32 values fill the 16 bytes, and toHex() turns them into a 32-character file name.
    QByteArray name(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(name.data()), 4);
    const QString file = QString::fromLatin1(name.toHex()) + QStringLiteral(".png");
    QFile stored(QDir(c.config.uploadDir).filePath(file));
    // NewOnly makes open fail if the name already exists, so an existing upload is never
    // overwritten. A short write is treated as a failure as well.
    if (!stored.open(QIODevice::WriteOnly | QIODevice::NewOnly) || stored.write(png) != png.size())
        throw DbError("cannot store picture");
    // The old names are collected before their rows are deleted. The caller deletes those files
    // only after its write call has returned.
    for (const QJsonValue &old :
         c.db.rows(QStringLiteral("SELECT name FROM pictures WHERE account_id = ? AND purpose = ?"),
                   {c.driverId(), purpose}))
        replaced << old.toObject().value(QLatin1String("name")).toString();
    // After the delete and the insert, an account holds one pictures row for each purpose.
    c.db.exec(QStringLiteral("DELETE FROM pictures WHERE account_id = ? AND purpose = ?"),
              {c.driverId(), purpose});
    c.db.exec(
        QStringLiteral(
            "INSERT INTO pictures (name, account_id, purpose, created_at) VALUES (?, ?, ?, ?)"),
        {file, c.driverId(), purpose, c.stamp()});
    // The file lives under config.uploadDir, while the reply carries its public URL: publicUrl +
    // "/uploads/" + name.
    return c.config.publicUrl + QStringLiteral("/uploads/") + file;
}

// Up to three pictures can be stored in one request, all inside one write call. image2 becomes the
// profile picture, image4 the car picture, and imagealt a document named by "tofill". The reply
// holds one key per stored picture.
QJsonObject driverPhoto(Context &c)
{
    QJsonObject data;
    QStringList replaced;
    c.db.write([&] {
        if (!c.text(QStringLiteral("image2")).isEmpty()) {
            const QString url = storePicture(c, c.text(QStringLiteral("image2")),
                                             QStringLiteral("profile"), replaced);
            c.db.exec(QStringLiteral("UPDATE accounts SET picture = ? WHERE id = ?"),
                      {url, c.driverId()});
            data.insert(QStringLiteral("picture"), url);
        }
        if (!c.text(QStringLiteral("image4")).isEmpty()) {
            const QString url =
                storePicture(c, c.text(QStringLiteral("image4")), QStringLiteral("car"), replaced);
            c.db.exec(QStringLiteral("UPDATE accounts SET car_picture = ? WHERE id = ?"),
                      {url, c.driverId()});
            data.insert(QStringLiteral("car_picture_url"), url);
        }
        static const QStringList documents{
            QStringLiteral("bon_transport"),         QStringLiteral("bulletin_situation"),
            QStringLiteral("driver_identity_proof"), QStringLiteral("driver_registration_proof"),
            QStringLiteral("driver_association"),    QStringLiteral("driver_declaration")};
        const QString tofill = c.text(QStringLiteral("tofill"));
        // An unknown tofill name, or a missing imagealt, is silently skipped. Only when no picture
        // at all was stored does the request fail with "Aucune image reçue".
        if (documents.contains(tofill) && !c.text(QStringLiteral("imagealt")).isEmpty())
            data.insert(tofill,
                        storePicture(c, c.text(QStringLiteral("imagealt")), tofill, replaced));
    });
    // This loop runs only when the write call returns normally. It deletes the files whose rows
    // were just replaced.
    for (const QString &old : replaced)
        QFile::remove(QDir(c.config.uploadDir).filePath(old));
    // This check comes after the write, which stored nothing in this case: every branch above was
    // skipped.
    if (data.isEmpty())
        throw ClientError(QStringLiteral("Aucune image reçue."));
    return Reply::ok(data, QStringLiteral("La photo a été enregistrée."));
}

// A shared SELECT that ends with the WHERE kind = 'driver' clause and a trailing space, so callers
// append "AND ..." conditions directly. supStandard is normalised to '1' or '0'; NULL or any other
// value gives '0'.
const QString DriverListColumns =
    QStringLiteral("SELECT id, firstname, lastname, surname AS user, latitude, longitude, "
                   "status_updated_at, phone, status, note, picture, "
                   "CASE WHEN super_standard = '1' THEN '1' ELSE '0' END AS supStandard FROM "
                   "accounts WHERE kind = 'driver' ");

// Fills one list per bucket and adds the group's stations with their in-station drivers. The
// "standard" bucket is not exclusive. Example: a driver with status free and standard on appears
// both under "standard" and under "libre".
QJsonObject sidebar(Context &c)
{
    QJsonObject data;
    static const QList<QPair<QString, QString>> buckets{
        {QStringLiteral("standard"), QStringLiteral("standard")},
        {QStringLiteral("libre"), QStringLiteral("free")},
        {QStringLiteral("course"), QStringLiteral("in_course")},
        {QStringLiteral("absent"), QStringLiteral("absent")},
        {QStringLiteral("offline"), QStringLiteral("offline")},
        {QStringLiteral("assistance"), QStringLiteral("assistance")},
        {QStringLiteral("medical"), QStringLiteral("medical")}};
    for (const auto &bucket : buckets) {
        // Drivers on the phone desk are listed under "standard" whatever their status.
        const QString where =
            bucket.second == QLatin1String("standard")
                ? QStringLiteral("AND group_id = ? AND (status = 'standard' OR standard = 'on') ")
                : QStringLiteral("AND group_id = ? AND status = ? ");
        // The "standard" filter has a single placeholder, so only the group id is bound. The other
        // buckets also bind their status value.
        data.insert(bucket.first, c.db.rows(DriverListColumns + where +
                                                QStringLiteral("ORDER BY status_updated_at"),
                                            bucket.second == QLatin1String("standard")
                                                ? QVariantList{c.groupId()}
                                                : QVariantList{c.groupId(), bucket.second}));
    }
    QJsonArray stations;
    // Each station lists its drivers whose status is in_station and whose extra.station equals the
    // station id, compared as text.
    for (const QJsonValue &s :
         c.db.rows(QStringLiteral(
                       "SELECT id, name, lat, lng FROM stations WHERE group_id = ? ORDER BY id"),
                   {c.groupId()})) {
        QJsonObject station = s.toObject();
        station.insert(
            QStringLiteral("drivers"),
            c.db.rows(DriverListColumns +
                          QStringLiteral(
                              "AND group_id = ? AND status = 'in_station' AND "
                              "json_extract(extra, '$.station') = ? ORDER BY status_updated_at"),
                      {c.groupId(), station.value(QLatin1String("id")).toString()}));
        stations.append(station);
    }
    data.insert(QStringLiteral("stations"), stations);
    // The labels are fixed in the code and do not depend on the group.
    data.insert(QStringLiteral("status_labels"),
                QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("standard")},
                                       {QStringLiteral("label"), QStringLiteral("Standard")}},
                           QJsonObject{{QStringLiteral("type"), QStringLiteral("assistance")},
                                       {QStringLiteral("label"), QStringLiteral("Assistance")}},
                           QJsonObject{{QStringLiteral("type"), QStringLiteral("medical")},
                                       {QStringLiteral("label"), QStringLiteral("Médical")}}});
    return Reply::ok(data);
}

// The same columns as the other lists, but sorted by name instead of by last status change.
QJsonObject groupDrivers(Context &c)
{
    return Reply::ok(c.db.rows(DriverListColumns +
                                   QStringLiteral("AND group_id = ? ORDER BY lastname, firstname"),
                               {c.groupId()}));
}

// The count defaults to 3 and is clamped to 1..20. Examples: drivers=50 gives 20, and drivers=0
// gives 1.
QJsonObject nearTaxis(Context &c)
{
    const double lat = c.coordinate(QStringLiteral("lat"), 90).toDouble();
    const double lng = c.coordinate(QStringLiteral("lon"), 180).toDouble();
    const qint64 count = qBound<qint64>(1, c.integer(QStringLiteral("drivers"), 3), 20);
    // The order is the squared difference in degrees, with longitude left unscaled, so one degree
    // east-west counts as much as one degree north-south. Only free or in-station drivers with a
    // non-empty latitude are listed. lat and lng are bound twice because each placeholder is used
    // once.
    return Reply::ok(c.db.rows(
        DriverListColumns +
            QStringLiteral(
                "AND group_id = ? AND status IN ('free','in_station') AND latitude <> '' ORDER BY "
                "(CAST(latitude AS REAL) - ?) * (CAST(latitude AS REAL) - ?) + "
                "(CAST(longitude AS REAL) - ?) * (CAST(longitude AS REAL) - ?) LIMIT ?"),
        {c.groupId(), lat, lat, lng, lng, count}));
}

// With search=stations, each station of the group is returned with a count of accounts in station
// whose extra.station equals the station id cast to text. Otherwise the group's positioned,
// non-offline drivers are returned with a map code in place of their status.
QJsonObject mapDrivers(Context &c)
{
    if (c.text(QStringLiteral("search")) == QLatin1String("stations")) {
        return Reply::ok(
            c.db.rows(QStringLiteral("SELECT s.id, s.name, s.lat AS latitude, s.lng AS longitude, "
                                     "(SELECT count(*) FROM accounts a WHERE "
                                     "a.status = 'in_station' AND json_extract(a.extra, "
                                     "'$.station') = CAST(s.id AS TEXT)) AS drivers "
                                     "FROM stations s WHERE s.group_id = ? ORDER BY s.id"),
                      {c.groupId()}));
    }
    // Map codes: "0" free, "1" in a ride, "3" absent, anything else in station.
    QJsonArray rows = c.db.rows(
        DriverListColumns +
            QStringLiteral(
                "AND group_id = ? AND latitude <> '' AND status <> 'offline' ORDER BY id"),
        {c.groupId()});
    // A status missing from this table becomes "5". Example: in_station and standard both map to
    // "5". Offline drivers never reach this point because the query excludes them.
    static const QHash<QString, QString> codes{{QStringLiteral("free"), QStringLiteral("0")},
                                               {QStringLiteral("in_course"), QStringLiteral("1")},
                                               {QStringLiteral("absent"), QStringLiteral("3")}};
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        row.insert(QStringLiteral("status"),
                   codes.value(row.value(QLatin1String("status")).toString(), QStringLiteral("5")));
        rows.replace(i, row);
    }
    return Reply::ok(rows);
}

// The coordinates column holds JSON text and is replaced by the parsed array. Invalid text, or
// text that is not an array, becomes an empty array.
QJsonObject sectors(Context &c)
{
    QJsonArray rows = c.db.rows(
        QStringLiteral("SELECT id, name, coordinates FROM sectors WHERE group_id = ? ORDER BY id"),
        {c.groupId()});
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        row.insert(
            QStringLiteral("coordinates"),
            QJsonDocument::fromJson(row.value(QLatin1String("coordinates")).toString().toUtf8())
                .array());
        rows.replace(i, row);
    }
    return Reply::ok(rows);
}

// Both coordinates pass through c.coordinate before the write. What is stored is the trimmed
// request text. The history table keeps each driver's 100 newest rows by id. Example: the 101st
// insert deletes that driver's oldest position.
QJsonObject setPosition(Context &c)
{
    const QString lat = c.coordinate(QStringLiteral("lat"), 90);
    const QString lng = c.coordinate(QStringLiteral("long"), 180);
    c.db.write([&] {
        c.db.exec(QStringLiteral("UPDATE accounts SET latitude = ?, longitude = ? WHERE id = ?"),
                  {c.text(QStringLiteral("lat")).trimmed(),
                   c.text(QStringLiteral("long")).trimmed(), c.driverId()});
        c.db.exec(QStringLiteral(
                      "INSERT INTO positions (driver_id, lat, lng, timestamp) VALUES (?, ?, ?, ?)"),
                  {c.driverId(), c.text(QStringLiteral("lat")).trimmed(),
                   c.text(QStringLiteral("long")).trimmed(), c.stamp()});
        c.db.exec(QStringLiteral("DELETE FROM positions WHERE driver_id = ? AND id NOT IN (SELECT "
                                 "id FROM positions WHERE "
                                 "driver_id = ? ORDER BY id DESC LIMIT 100)"),
                  {c.driverId(), c.driverId()});
    });
    return Reply::ok();
}

// Defaults come from the order returned by Rules::order. The most recent saved report then
// overrides them key by key. Keys saved earlier win, and keys never saved keep their default.
// compteur is 1000 + id, so order 42 gives "1042".
QJsonObject initVitale(Context &c)
{
    const qint64 id = c.id(QStringLiteral("order_id"));
    const QJsonObject o = Rules::order(c, id);
    const QJsonObject saved =
        c.db.row(QStringLiteral(
                     "SELECT data FROM vitale_reports WHERE order_id = ? ORDER BY id DESC LIMIT 1"),
                 {id});
    QJsonObject data{{QStringLiteral("order_id"), QString::number(id)},
                     {QStringLiteral("compteur"), QString::number(1000 + id)},
                     {QStringLiteral("adresse_depart"), o.value(QLatin1String("origin"))},
                     {QStringLiteral("adresse_arrivee"), o.value(QLatin1String("dest"))},
                     {QStringLiteral("cp_depart"), QStringLiteral("69002")},
                     {QStringLiteral("ville_depart"), QStringLiteral("Lyon")},
                     {QStringLiteral("insee_depart"), QStringLiteral("69382")},
                     {QStringLiteral("cp_arrivee"), QStringLiteral("69003")},
                     {QStringLiteral("ville_arrivee"), QStringLiteral("Lyon")},
                     {QStringLiteral("insee_arrivee"), QStringLiteral("69383")},
                     {QStringLiteral("date1"), o.value(QLatin1String("date"))},
                     {QStringLiteral("hour1"), o.value(QLatin1String("hour"))},
                     {QStringLiteral("date2"), o.value(QLatin1String("date"))},
                     {QStringLiteral("hour2"), o.value(QLatin1String("hour"))},
                     {QStringLiteral("km_jour"), o.value(QLatin1String("distance"))},
                     {QStringLiteral("km_nuit"), QStringLiteral("0")},
                     {QStringLiteral("nb_clients"), o.value(QLatin1String("people"))},
                     {QStringLiteral("patient_firstname"), o.value(QLatin1String("firstname"))},
                     {QStringLiteral("patient_lastname"), o.value(QLatin1String("lastname"))},
                     {QStringLiteral("notes"), o.value(QLatin1String("obs"))},
                     {QStringLiteral("peages"), QStringLiteral("0")},
                     {QStringLiteral("temps_attente"), QStringLiteral("0")},
                     {QStringLiteral("is_retour"), QStringLiteral("0")}};
    if (!saved.isEmpty()) {
        const QJsonObject previous = parse(saved.value(QLatin1String("data")).toString());
        for (auto it = previous.begin(); it != previous.end(); ++it)
            data.insert(it.key(), it.value());
    }
    return Reply::ok(data);
}

// Stores every form field except secret, source and p. Each save inserts a new row, and initVitale
// later reads the one with the highest id. Rules::order runs inside the write before the insert,
// and its result is not used. A history line is added for the order in the same write.
QJsonObject saveVitale(Context &c)
{
    const qint64 id = c.id(QStringLiteral("order_id"));
    QJsonObject report;
    for (auto it = c.form.begin(); it != c.form.end(); ++it)
        if (it.key() != QLatin1String("secret") && it.key() != QLatin1String("source") &&
            it.key() != QLatin1String("p"))
            report.insert(it.key(), it.value());
    c.db.write([&] {
        Rules::order(c, id);
        c.db.exec(QStringLiteral("INSERT INTO vitale_reports (order_id, driver_id, data, "
                                 "created_at) VALUES (?, ?, ?, ?)"),
                  {id, c.driverId(), compact(report), c.stamp()});
        Handlers::addHistory(c, id, QStringLiteral("Feuille de transport enregistrée"));
    });
    return Reply::ok(QJsonObject{{QStringLiteral("order_id"), QString::number(id)}},
                     QStringLiteral("La feuille de transport a été enregistrée."));
}

// Five independent digits from 0 to 9, so leading zeros occur, for example "04719". The answer is
// never put in the reply; only the random file name in the .svg URL is. created_at is in seconds,
// the unit insuranceData compares against.
QJsonObject captcha(Context &c)
{
    QString digits;
    for (int i = 0; i < 5; ++i)
        digits += QString::number(QRandomGenerator::system()->bounded(10));
    QByteArray name(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(name.data()), 4);
    const QString file = QString::fromLatin1(name.toHex());
    c.db.write([&] {
        // INSERT OR REPLACE lets a new captcha take the place of an existing row wherever the
        // table's unique key conflicts.
        c.db.exec(QStringLiteral("INSERT OR REPLACE INTO captchas (driver_id, answer, name, "
                                 "created_at) VALUES (?, ?, ?, ?)"),
                  {c.driverId(), digits, file, c.now.toSecsSinceEpoch()});
    });
    const QString url =
        c.config.publicUrl + QStringLiteral("/captcha/") + file + QStringLiteral(".svg");
    // The same URL is returned twice: inside the data object and as the top-level url_captcha key.
    QJsonObject reply = Reply::ok(QJsonObject{{QStringLiteral("url"), url}});
    reply.insert(QStringLiteral("url_captcha"), url);
    return reply;
}

QJsonObject insuranceData(Context &c)
{
    // 13 digits, the first one 1 or 2. Example: "2850712345678" passes, while "3850712345678" and
    // a 12-digit number fail.
    static const QRegularExpression secu(QStringLiteral("^[12][0-9]{12}$"));
    const QString number = c.required(QStringLiteral("numSecu")).trimmed();
    if (!secu.match(number).hasMatch())
        throw ClientError(
            QStringLiteral("Le numéro de sécurité sociale doit comporter 13 chiffres."));
    const QString answer = c.required(QStringLiteral("pCaptchaSai")).trimmed();
    const QString benef = c.text(QStringLiteral("benefID"), QStringLiteral("-1")).trimmed();
    // A captcha serves the look-ups of ten minutes; a wrong answer spends it.
    const bool valid = c.db.write([&] {
        const QJsonObject stored =
            c.db.row(QStringLiteral("SELECT answer, created_at FROM captchas WHERE driver_id = ?"),
                     {c.driverId()});
        const bool ok = !stored.isEmpty() &&
                        stored.value(QLatin1String("answer")).toString() == answer &&
                        stored.value(QLatin1String("created_at")).toString().toLongLong() + 600 >
                            c.now.toSecsSinceEpoch();
        if (!ok)
            c.db.exec(QStringLiteral("DELETE FROM captchas WHERE driver_id = ?"), {c.driverId()});
        return ok;
    });
    if (!valid)
        throw ClientError(QStringLiteral("Le code captcha est incorrect, merci de réessayer."));
    // Beneficiaries of the insured person: the holder and a child.
    const QString born = QStringLiteral("19%1").arg(number.mid(1, 2));
    const QJsonArray people{
        QJsonObject{{QStringLiteral("id"), QStringLiteral("1")},
                    {QStringLiteral("nom"), QStringLiteral("MARTIN")},
                    {QStringLiteral("prenom"), QStringLiteral("Claire")},
                    {QStringLiteral("naissance"), QStringLiteral("12/04/") + born}},
        QJsonObject{{QStringLiteral("id"), QStringLiteral("2")},
                    {QStringLiteral("nom"), QStringLiteral("MARTIN")},
                    {QStringLiteral("prenom"), QStringLiteral("Léo")},
                    {QStringLiteral("naissance"), QStringLiteral("03/09/2015")}}};
    // With benefID missing (default "-1"), the whole list is returned. Otherwise benefID is
    // 1-based: "2" picks the second entry. "0", "3" or a non-numeric value (toInt gives 0, index
    // -1) is refused.
    if (benef == QLatin1String("-1"))
        return Reply::ok(people);
    const int index = benef.toInt() - 1;
    if (index < 0 || index >= people.size())
        throw ClientError(QStringLiteral("Bénéficiaire inconnu."));
    const QJsonObject who = people.at(index).toObject();
    const QString obs =
        QStringLiteral(
            "Bénéficiaire : %1 %2, né(e) le %3 — NIR %4 — Droits ouverts, exonération 100 %")
            .arg(who.value(QLatin1String("prenom")).toString(),
                 who.value(QLatin1String("nom")).toString(),
                 who.value(QLatin1String("naissance")).toString(), number);
    return Reply::ok(QJsonObject{{QStringLiteral("obsFormat"), obs},
                                 {QStringLiteral("jsonDataBenef"), who},
                                 {QStringLiteral("jsonDataPatient"),
                                  QJsonObject{{QStringLiteral("numSecu"), number},
                                              {QStringLiteral("regime"), QStringLiteral("01")},
                                              {QStringLiteral("caisse"), QStringLiteral("691")}}}});
}

// The "0" default exists only in the reply; the column is not written.
QJsonObject leTaxiData(Context &c)
{
    QJsonObject data = readJson(c, QStringLiteral("letaxi"), c.driverId());
    if (!data.contains(QLatin1String("enabled")))
        data.insert(QStringLiteral("enabled"), QStringLiteral("0"));
    return Reply::ok(data);
}

// Each required field is read through c.required and each optional one through c.text, before the
// write. The section replaces any earlier section under the same step key instead of merging with
// it, so optional fields left out become "". The vehicle step also sets taxi_id; driver 57 gets
// "LT-57".
QJsonObject leTaxiStore(Context &c, const QStringList &required, const QStringList &optional,
                        const QString &step)
{
    QJsonObject section;
    for (const QString &f : required)
        section.insert(f, c.required(f));
    for (const QString &f : optional)
        section.insert(f, c.text(f));
    c.db.write([&] {
        QJsonObject data = readJson(c, QStringLiteral("letaxi"), c.driverId());
        data.insert(step, section);
        if (step == QLatin1String("vehicle"))
            data.insert(QStringLiteral("taxi_id"), QStringLiteral("LT-%1").arg(c.driverId()));
        c.db.exec(QStringLiteral("UPDATE accounts SET letaxi = ? WHERE id = ?"),
                  {compact(data), c.driverId()});
    });
    return Reply::ok(section, QStringLiteral("Enregistrement le.taxi effectué."));
}

// Only the exact text "ON" enables; "on" or "1" store "0". Other step sections already stored in
// the letaxi column are kept.
QJsonObject leTaxiEnable(Context &c)
{
    const QString enabled = c.required(QStringLiteral("enabled")) == QLatin1String("ON")
                                ? QStringLiteral("1")
                                : QStringLiteral("0");
    c.db.write([&] {
        QJsonObject data = readJson(c, QStringLiteral("letaxi"), c.driverId());
        data.insert(QStringLiteral("enabled"), enabled);
        c.db.exec(QStringLiteral("UPDATE accounts SET letaxi = ? WHERE id = ?"),
                  {compact(data), c.driverId()});
    });
    return Reply::ok(QJsonObject{{QStringLiteral("enabled"), enabled}});
}

} // namespace

// Each route registered through the helper requires Access::Driver with its own reach.
// saveCardInfo at the end is the only one inserted directly, with Access::Any and Reach::Nothing.
// setDriverStatus serves two route names.
void Handlers::addDriver(Routes &r)
{
    // Wraps Routes::insert so that each line below states only the name, the reach and the
    // handler.
    const auto route = [&r](const char *name, Reach reach, Handler h) {
        r.insert(QLatin1String(name), {std::move(h), {Access::Driver, reach}});
    };
    route("set_status_driver", Reach::Own, setDriverStatus);
    route("set_status_driver_first_in_station", Reach::Own, setDriverStatus);
    route("set_status_calls", Reach::Own, setStandard);
    route("super_standard", Reach::Own, superStandard);
    route("update_driver_extra", Reach::Own, updateExtra);
    route("update_driver_display", Reach::Own, updateDisplay);
    route("get_driver_display", Reach::Own, getDisplay);
    route("update_driver", Reach::Own, updateDriver);
    route("driver", Reach::Group, driver);
    route("driver_extra", Reach::Own, driverExtra);
    route("driver_photo", Reach::Own, driverPhoto);
    // Marks every notification of the caller as read in one UPDATE.
    route("reset_badge", Reach::Own, [](Context &c) {
        c.db.write([&] {
            c.db.exec(QStringLiteral("UPDATE notifications SET read = '1' WHERE driver_id = ?"),
                      {c.driverId()});
        });
        return Reply::ok();
    });
    // Lists every group, not only the caller's; the reach is Reach::Nothing.
    route("groups", Reach::Nothing, [](Context &c) {
        return Reply::ok(c.db.rows(QStringLiteral("SELECT id, name FROM groups ORDER BY id")));
    });
    route("drivers", Reach::Group, groupDrivers);
    route("get_sidebar", Reach::Group, sidebar);
    route("taxis", Reach::Group, nearTaxis);
    route("mapDrivers", Reach::Partners, mapDrivers);
    route("get_sectors", Reach::Group, sectors);
    route("save_radio_options", Reach::Own, [](Context &c) {
        // The -1 default matters only when volume is absent, and then the range check is skipped.
        // Example: volume=150 is refused, and volume=0 is stored. mergeInto stores the request
        // text, not the parsed integer.
        const qint64 volume = c.integer(QStringLiteral("volume"), -1);
        if (c.has(QStringLiteral("volume")) && (volume < 0 || volume > 100))
            throw ClientError(QStringLiteral("Le volume doit être compris entre 0 et 100."));
        mergeInto(c, QStringLiteral("display"),
                  {QStringLiteral("bluetooth"), QStringLiteral("volume")});
        return Reply::ok(QJsonObject(), QStringLiteral("Réglages radio enregistrés."));
    });
    route("appel_radio", Reach::Group, [](Context &c) {
        c.db.write([&] {
            // INSERT ... SELECT creates one notification for each other driver of the group in a
            // single statement. The sender is excluded by id <> ?, and the message starts with the
            // sender's name from Handlers::driverName.
            c.db.exec(
                QStringLiteral(
                    "INSERT INTO notifications (driver_id, subject, message, timestamp, type) "
                    "SELECT id, 'Appel radio', ?, ?, 'radio' FROM accounts WHERE group_id = ? AND "
                    "kind = 'driver' "
                    "AND id <> ?"),
                {Handlers::driverName(c, c.driverId()) + QStringLiteral(" demande un appel radio."),
                 c.stamp(), c.groupId(), c.driverId()});
        });
        return Reply::ok(QJsonObject(),
                         QStringLiteral("Votre appel radio a été transmis au groupe."));
    });
    route("set_position", Reach::Own, setPosition);
    // Both smartvitale routes use Reach::OrderHold and take the order from the "order_id" field.
    route("init_save_smartvitale", Reach::OrderHold, initVitale);
    route("save_smartvitale", Reach::OrderHold, saveVitale);
    route("amelie_captcha", Reach::Own, captcha);
    route("amelie_secuData", Reach::Own, insuranceData);
    route("letaxi_get_data", Reach::Own, leTaxiData);
    route("letaxi_enable", Reach::Own, leTaxiEnable);
    route("letaxi_register_driver", Reach::Own, [](Context &c) {
        return leTaxiStore(
            c, {QStringLiteral("professional_licence"), QStringLiteral("birth_date")},
            {QStringLiteral("nom"), QStringLiteral("numero"), QStringLiteral("radius")},
            QStringLiteral("driver"));
    });
    route("letaxi_register_licence", Reach::Own, [](Context &c) {
        return leTaxiStore(c, {QStringLiteral("insee"), QStringLiteral("numero")},
                           {QStringLiteral("owner_type"), QStringLiteral("owner_name")},
                           QStringLiteral("licence"));
    });
    route("letaxi_register_vehicle", Reach::Own, [](Context &c) {
        QStringList optional;
        for (const char *f : {"constructor",
                              "model",
                              "color",
                              "date_dernier_ct",
                              "date_validite_ct",
                              "engine",
                              "horse_power",
                              "model_year",
                              "type_",
                              "nb_seats",
                              "air_con",
                              "amex_accepted",
                              "baby_seat",
                              "bank_check_accepted",
                              "bike_accepted",
                              "cpam_conventionne",
                              "credit_card_accepted",
                              "dvd_player",
                              "electronic_toll",
                              "every_destination",
                              "fresh_drink",
                              "gps",
                              "luxury",
                              "nfc_ce_accepted",
                              "pet_accepted",
                              "special_need_vehicle",
                              "tablet",
                              "wifi",
                              "relais",
                              "taximetre",
                              "horodateur"})
            optional << QLatin1String(f);
        return leTaxiStore(c, {QStringLiteral("licence_plate")}, optional,
                           QStringLiteral("vehicle"));
    });
    // The card-registration callback's follow-up: the card's id and name.
    r.insert(QStringLiteral("saveCardInfo"),
             {[](Context &c) {
                  // cardid must be present, but its value is not stored; the reply only confirms.
                  c.required(QStringLiteral("cardid"));
                  return Reply::ok(QJsonObject(), QStringLiteral("Votre carte a été enregistrée."));
              },
              {Access::Any, Reach::Nothing}});
}
