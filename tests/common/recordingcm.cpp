/*
 * Records each front-end call as a {name, args} map in call order. The three request slots also
 * store their request map together with the worker it was meant for. Query slots answer from the
 * settings map and from boolean flags that tests set through properties, so a page can be steered
 * without any device or server. recorded is emitted on each recorded call, on each settings write
 * and on reset, which refreshes every binding to calls, requests or settings. recordRequest emits
 * nothing itself and relies on the record call that follows it.
 */
#include "recordingcm.h"

#include <QJsonDocument>

RecordingCm::RecordingCm(QObject *parent) : QObject(parent) {}

// Replacing the whole map also drops keys set earlier through setSetting.
void RecordingCm::setSettings(const QVariantMap &settings)
{
    m_settings = settings;
    emit recorded();
}

// Returns to the constructed state: calls, requests and settings are emptied, socketOnline goes
// back to true, and every other flag goes to false.
void RecordingCm::reset()
{
    m_calls.clear();
    m_requests.clear();
    m_settings.clear();
    m_speakerEnabled = false;
    m_talking = false;
    m_someoneTalking = false;
    m_socketOnline = true;
    emit recorded();
}

// Gives only the args lists, in call order. After talk(true) and talk(false), callsNamed("talk")
// is [[true],[false]]. A name never called gives an empty list.
QVariantList RecordingCm::callsNamed(const QString &name) const
{
    QVariantList found;
    for (const QVariant &call : m_calls) {
        const QVariantMap entry = call.toMap();
        if (entry.value(QStringLiteral("name")).toString() == name)
            found.append(entry.value(QStringLiteral("args")));
    }
    return found;
}

// Matches on the request map's "p" member read as a string, so a request lacking "p" matches only
// an empty p. It returns the maps without their worker tag.
QVariantList RecordingCm::requestsFor(const QString &p) const
{
    QVariantList found;
    for (const QVariant &request : m_requests) {
        const QVariantMap map = request.toMap().value(QStringLiteral("map")).toMap();
        if (map.value(QStringLiteral("p")).toString() == p)
            found.append(map);
    }
    return found;
}

// An empty request list gives an empty map rather than failing, so a test can read a member
// without checking the count first.
QVariantMap RecordingCm::lastRequest() const
{
    if (m_requests.isEmpty())
        return {};
    return m_requests.constLast().toMap().value(QStringLiteral("map")).toMap();
}

// Slots that change state do so before calling this, so handlers of recorded already see the new
// settings or talking value.
void RecordingCm::record(const QString &name, const QVariantList &args)
{
    m_calls.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("args"), args}});
    emit recorded();
}

// Called before record, so the request is already stored when recorded fires.
void RecordingCm::recordRequest(const QVariant &worker, const QVariantMap &map)
{
    m_requests.append(
        QVariantMap{{QStringLiteral("worker"), worker}, {QStringLiteral("map"), map}});
}

QString RecordingCm::getSetting(const QString &key, const QString &defaultValue)
{
    record(QStringLiteral("getSetting"), {key, defaultValue});
    // A key that is present wins over the default even when its value is empty. Non-string values
    // come back through toString.
    return m_settings.contains(key) ? m_settings.value(key).toString() : defaultValue;
}

// As the real one: the setting, else the test environment's KORRIVANTO_MAP_TILE_HOST.
QString RecordingCm::mapTileHost()
{
    record(QStringLiteral("mapTileHost"), {});
    const QString key = QStringLiteral("map_tile_host");
    // With neither the setting nor the environment variable present, the result is an empty
    // string.
    return m_settings.contains(key) ? m_settings.value(key).toString()
                                    : qEnvironmentVariable("KORRIVANTO_MAP_TILE_HOST");
}

void RecordingCm::setSetting(const QString &key, const QString &value)
{
    // Stored before recording, so a later getSetting in the same test reads the value back.
    m_settings.insert(key, value);
    record(QStringLiteral("setSetting"), {key, value});
}

void RecordingCm::openThreadOne(const QVariantMap &datas)
{
    // The worker tag (1, 2 or "upload") shows in requests which path each request took.
    recordRequest(1, datas);
    record(QStringLiteral("openThreadOne"), {datas});
}

void RecordingCm::openThreadTwo(const QVariantMap &datas)
{
    recordRequest(2, datas);
    record(QStringLiteral("openThreadTwo"), {datas});
}

void RecordingCm::uploadImage(const QVariantMap &datas)
{
    recordRequest(QStringLiteral("upload"), datas);
    record(QStringLiteral("uploadImage"), {datas});
}

void RecordingCm::getDashboard()
{
    record(QStringLiteral("getDashboard"));
}
void RecordingCm::saveCardInfo(const QString &cardId, const QString &nameCard)
{
    record(QStringLiteral("saveCardInfo"), {cardId, nameCard});
}
void RecordingCm::sendPing(double lat, double lon)
{
    record(QStringLiteral("sendPing"), {lat, lon});
}
void RecordingCm::setToken(const QString &token)
{
    record(QStringLiteral("setToken"), {token});
}
void RecordingCm::setTutoOk()
{
    record(QStringLiteral("setTutoOk"));
}
void RecordingCm::registerCard(const QString &cardNumber, const QString &exp, const QString &cvv,
                               const QString &tag)
{
    record(QStringLiteral("registerCard"), {cardNumber, exp, cvv, tag});
}

void RecordingCm::login(const QString &username, const QString &password)
{
    record(QStringLiteral("login"), {username, password});
}
void RecordingCm::logout()
{
    record(QStringLiteral("logout"));
}
void RecordingCm::logoutserver()
{
    record(QStringLiteral("logoutserver"));
}
void RecordingCm::forgotPassword(const QString &email)
{
    record(QStringLiteral("forgotPassword"), {email});
}

void RecordingCm::receiveNotification(const QString &destination)
{
    record(QStringLiteral("receiveNotification"), {destination});
}

void RecordingCm::speak(const QString &text)
{
    record(QStringLiteral("speak"), {text});
}
void RecordingCm::openUrl(const QString &url)
{
    record(QStringLiteral("openUrl"), {url});
}
void RecordingCm::showError(const QString &msg)
{
    record(QStringLiteral("showError"), {msg});
}
void RecordingCm::loadContacts(const QString &data)
{
    record(QStringLiteral("loadContacts"), {data});
}
QString RecordingCm::toBase64(const QString &str)
{
    record(QStringLiteral("toBase64"), {str});
    // Encodes the UTF-8 bytes, so non-ASCII text round-trips through fromBase64. For example, "ab"
    // gives "YWI=".
    return QString::fromLatin1(str.toUtf8().toBase64());
}
QString RecordingCm::fromBase64(const QString &str)
{
    record(QStringLiteral("fromBase64"), {str});
    // Decodes the bytes as UTF-8, the inverse of toBase64.
    return QString::fromUtf8(QByteArray::fromBase64(str.toLatin1()));
}
void RecordingCm::consoleLog(const QString &log)
{
    record(QStringLiteral("consoleLog"), {log});
}
void RecordingCm::exitApp()
{
    record(QStringLiteral("exitApp"));
}
void RecordingCm::goToCoords(const QString &latitude, const QString &longitude, const QString &type)
{
    record(QStringLiteral("goToCoords"), {latitude, longitude, type});
}
void RecordingCm::goToCoords(const QString &latitude, const QString &longitude)
{
    // Both overloads record under the same name, so callsNamed("goToCoords") can hold two- and
    // three-element args lists side by side.
    record(QStringLiteral("goToCoords"), {latitude, longitude});
}
bool RecordingCm::checkLocationPermission()
{
    record(QStringLiteral("checkLocationPermission"));
    // Always reports no permission, and no property lets a test change that.
    return false;
}
void RecordingCm::requestLocationPermission()
{
    record(QStringLiteral("requestLocationPermission"));
}
void RecordingCm::requestPhonePermission()
{
    record(QStringLiteral("requestPhonePermission"));
}
void RecordingCm::setFullScreen()
{
    record(QStringLiteral("setFullScreen"));
}
void RecordingCm::checkGps()
{
    record(QStringLiteral("checkGps"));
}
void RecordingCm::forceSpeaker(bool enable)
{
    record(QStringLiteral("forceSpeaker"), {enable});
}
void RecordingCm::importContact()
{
    record(QStringLiteral("importContact"));
}

void RecordingCm::startRadio()
{
    record(QStringLiteral("startRadio"));
}
void RecordingCm::initRadio()
{
    record(QStringLiteral("initRadio"));
}
void RecordingCm::speaker(bool enable)
{
    record(QStringLiteral("speaker"), {enable});
}
void RecordingCm::talk(bool talk)
{
    // Kept so that iTalk and the talking property reflect the last talk call.
    m_talking = talk;
    record(QStringLiteral("talk"), {talk});
}
void RecordingCm::sendTickRadio(const QString &group)
{
    record(QStringLiteral("sendTickRadio"), {group});
}
void RecordingCm::sendMe(const QString &str)
{
    record(QStringLiteral("sendMe"), {str});
}
void RecordingCm::setVolume(double volume)
{
    record(QStringLiteral("setVolume"), {volume});
}
bool RecordingCm::someTalk()
{
    record(QStringLiteral("someTalk"));
    // Answers only from someoneTalking, which is changed only through its property or reset.
    return m_someoneTalking;
}
bool RecordingCm::iTalk()
{
    record(QStringLiteral("iTalk"));
    return m_talking;
}
QString RecordingCm::guyTalk()
{
    record(QStringLiteral("guyTalk"));
    // Always an empty name.
    return QString();
}
bool RecordingCm::speakerIsEnabled()
{
    record(QStringLiteral("speakerIsEnabled"));
    return m_speakerEnabled;
}
void RecordingCm::checkAudioSession()
{
    record(QStringLiteral("checkAudioSession"));
}
bool RecordingCm::socketIsOnline()
{
    record(QStringLiteral("socketIsOnline"));
    return m_socketOnline;
}

void RecordingCm::getSmartVitale(const QString &user, const QString &pwd)
{
    // The password is not kept: tests only need to know the call happened.
    Q_UNUSED(pwd)
    record(QStringLiteral("getSmartVitale"), {user});
}

void RecordingCm::loginWithFb(const QString &token, const QString &email)
{
    record(QStringLiteral("loginWithFb"), {token, email});
}
void RecordingCm::registerUser(const QString &username, const QString &password)
{
    record(QStringLiteral("registerUser"), {username, password});
}
void RecordingCm::changePassword(const QString &newpass, const QString &rnewpass)
{
    record(QStringLiteral("changePassword"), {newpass, rnewpass});
}
QJsonArray RecordingCm::ArrayFromString(const QString &in)
{
    record(QStringLiteral("ArrayFromString"), {in});
    // Text that is not a JSON array, an object included, gives an empty array.
    return QJsonDocument::fromJson(in.toUtf8()).array();
}
void RecordingCm::testNotification(const QString &title, const QString &message,
                                   const QString &image)
{
    record(QStringLiteral("testNotification"), {title, message, image});
}
void RecordingCm::iosReceiveNotificationRegisterCard(const QString &message)
{
    record(QStringLiteral("iosReceiveNotificationRegisterCard"), {message});
}
void RecordingCm::connectTessa(const QString &mac)
{
    record(QStringLiteral("connectTessa"), {mac});
}
void RecordingCm::sendSmartVitaleData(const QString &data)
{
    record(QStringLiteral("sendSmartVitaleData"), {data});
}
void RecordingCm::errorSmartVitaleData(const QString &data)
{
    record(QStringLiteral("errorSmartVitaleData"), {data});
}
void RecordingCm::registerNativeMethods()
{
    record(QStringLiteral("registerNativeMethods"));
}
