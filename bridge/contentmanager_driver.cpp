/*
 * Sends the driver app's requests and stores its settings. Each request builds a form map and
 * hands it to launchRequest with a ThreadManager request type, DATAONE or DATATWO. getDashboard
 * reads the position and driver id from SettingsStore, and sendPing is what writes the position
 * there. uploadImage decodes and re-encodes photos on the Qt thread pool. It then queues the rest
 * of its work back to the manager's thread, and a QPointer guard stops that work if the manager
 * has been destroyed in the meantime.
 */
#include "bridge/contentmanager.h"

#include "api/apiresult.h"
#include "core/frontend.h"
#include "core/logging.h"
#include "core/propertiesmanager.h"
#include "core/redact.h"
#include "core/settingsstore.h"
#include "workers/threadmanager.h"

#include <QBuffer>
#include <QImage>
#include <QUrl>
#include <QtConcurrent>

namespace {

// Side in pixels of the square an uploaded photo is fitted into. For example, 1200×900 becomes
// 300×225, and a smaller 200×100 is scaled up to 300×150.
constexpr int UploadBox = 300;
// Side of the square for the preview pictures; 4000×3000 becomes 1000×750.
constexpr int PreviewBox = 1000;

// A fresh ThreadManager is made for each request and destroyed when this returns; the form travels
// to it wrapped in a QVariant.
void launchRequest(PropertiesManager *properties, int type, const QVariantMap &form)
{
    ThreadManager manager;
    manager.launch(type, properties, QVariant(form));
}

// The picture at `path`, fitted into a square box (up or down, aspect kept),
// as Base64 PNG text. An unreadable file gives empty text.
QString encodedPicture(const QString &path, int box)
{
    // Accepts both a file: URL and a plain path. A local-file URL is turned into its path, and
    // anything else is handed to QImage unchanged.
    const QUrl url(path);
    QImage image(url.isLocalFile() ? url.toLocalFile() : path);
    if (!image.isNull())
        image = image.scaled(box, box, Qt::KeepAspectRatio, Qt::FastTransformation);
    // The PNG bytes are written into `png` through the buffer, which must be open before save()
    // can write to it. When the image is null nothing is written, so `png` stays empty.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.isNull())
        image.save(&buffer, "PNG");
    // Base64 output is ASCII only, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(png.toBase64());
}

} // namespace

void ContentManager::openThreadOne(const QVariantMap &datas)
{
    // The form is logged only after passing through Redact::map, never raw.
    qCDebug(lcBridge) << Redact::map(datas);
    launchRequest(m_properties, ThreadManager::DATAONE, datas);
}

void ContentManager::openThreadTwo(const QVariantMap &datas)
{
    // Same as openThreadOne but with request type DATATWO, and nothing is logged.
    launchRequest(m_properties, ThreadManager::DATATWO, datas);
}

void ContentManager::getDashboard()
{
    // One settings handle serves all three reads below.
    const auto settings = SettingsStore::open();
    bool ok = false;
    // -1 marks an unknown position. A stored value that does not convert to a number also becomes
    // -1, for example "abc" gives ok == false. sendPing uses the same -1 pair as its "no position"
    // value.
    double lat = settings->value(QString::fromLatin1(SettingsKey::Latitude), -1).toDouble(&ok);
    if (!ok)
        lat = -1;
    double lon = settings->value(QString::fromLatin1(SettingsKey::Longitude), -1).toDouble(&ok);
    if (!ok)
        lon = -1;
    // "p" names the operation and "no_verif" is sent as the text "true". lat and long go as
    // numbers, and driver_id is empty text when none is stored.
    launchRequest(
        m_properties, ThreadManager::DATAONE,
        {{QStringLiteral("p"), QStringLiteral("get_dashboard")},
         {QStringLiteral("no_verif"), QStringLiteral("true")},
         {QStringLiteral("driver_id"),
          settings->value(QString::fromLatin1(SettingsKey::DriverId), QString()).toString()},
         {QStringLiteral("lat"), lat},
         {QStringLiteral("long"), lon}});
}

// Also reached from iosReceiveNotificationRegisterCard, with the card id and name taken from the
// answer's third and fourth fields.
void ContentManager::saveCardInfo(const QString &cardId, const QString &nameCard)
{
    launchRequest(m_properties, ThreadManager::DATAONE,
                  {{QStringLiteral("p"), QStringLiteral("saveCardInfo")},
                   {QStringLiteral("cardid"), cardId},
                   {QStringLiteral("name"), nameCard}});
}

// Decoding, scaling and encoding a photo takes far too long for the main
// thread: it runs on the pool, and the preview or the request follows on the
// main thread when the pictures are ready.
void ContentManager::uploadImage(const QVariantMap &datas)
{
    const QString imagealt = QStringLiteral("imagealt");
    const QString tofill = QStringLiteral("tofill");
    // Both keys are needed for the preview branch. A map with only one of them falls through to
    // the upload branch below.
    if (datas.contains(imagealt) && datas.contains(tofill)) {
        const QString path = datas.value(imagealt).toString();
        const QString target = datas.value(tofill).toString();
        // path and target are captured as copies. The guard turns null when the manager is
        // destroyed, and it is tested only after the slow encoding has finished.
        QtConcurrent::run([this, path, target, guard = QPointer<ContentManager>(this)] {
            const QString picture = encodedPicture(path, PreviewBox);
            if (!guard)
                return;
            // Queued with the manager as context, so the front-end call and the signal run on the
            // manager's thread and not on the pool.
            QMetaObject::invokeMethod(
                guard.data(),
                [this, target, picture] {
                    // Without a properties manager the picture is dropped, but imageUploadPrepared
                    // is still emitted.
                    if (m_properties)
                        FrontEnd::call(m_properties->mainData(), Fn::setPropertyDriver,
                                       {target, picture});
                    emit imageUploadPrepared();
                },
                Qt::QueuedConnection);
        });
        return;
    }
    // The form is captured by copy, so the caller's map is never changed.
    QtConcurrent::run([this, datas, guard = QPointer<ContentManager>(this)] {
        QVariantMap form = datas;
        // Only image2 and image4 are replaced by their encoded pictures, and missing keys are
        // skipped. An unreadable path keeps its key, but the value becomes empty text.
        for (const QString &key : {QStringLiteral("image2"), QStringLiteral("image4")}) {
            if (form.contains(key))
                form.insert(key, encodedPicture(form.value(key).toString(), UploadBox));
        }
        if (!guard)
            return;
        QMetaObject::invokeMethod(
            guard.data(),
            [this, form] {
                // The request starts only once both pictures are encoded, and from the manager's
                // thread.
                launchRequest(m_properties, ThreadManager::DATATWO, form);
                emit imageUploadPrepared();
            },
            Qt::QueuedConnection);
    });
}

void ContentManager::sendPing(double lat, double lon)
{
    // Twenty decimals are printed so the log shows the coordinates exactly as they were received.
    qCDebug(lcBridge).noquote() << "send ping: " + QString::number(lat, 'f', 20) + "#" +
                                       QString::number(lon, 'f', 20);
    // Only the exact pair (-1, -1) is rejected. A single -1 coordinate, such as (-1, 2.35), is
    // stored.
    if (lat == -1 && lon == -1) {
        qCDebug(lcBridge) << "position invalid";
        return;
    }
    auto settings = SettingsStore::open();
    // Every accepted ping resets the old position to -1 before writing the new one.
    settings->setValue(QString::fromLatin1(SettingsKey::LatitudeOld), -1);
    settings->setValue(QString::fromLatin1(SettingsKey::LongitudeOld), -1);
    settings->setValue(QString::fromLatin1(SettingsKey::Latitude), lat);
    settings->setValue(QString::fromLatin1(SettingsKey::Longitude), lon);
    // The values are written out at once instead of waiting for the store to save them later.
    SettingsStore::flush(*settings);
}

void ContentManager::setToken(const QString &token)
{
    SettingsStore::setValue(QString::fromLatin1(SettingsKey::TokenPush), token);
}

void ContentManager::setTutoOk()
{
    // The flag is stored as the text "1", not as a boolean.
    SettingsStore::setValue(QString::fromLatin1(SettingsKey::Tuto), QStringLiteral("1"));
}

// Card registration runs on phones only; on the desktop nothing is stored or
// sent, and the card data are never logged.
void ContentManager::registerCard(const QString &, const QString &, const QString &,
                                  const QString &)
{}

QJsonArray ContentManager::ArrayFromString(const QString &in)
{
    return ApiResult::arrayFromString(in);
}
