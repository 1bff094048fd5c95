/*
 * Declares the recording object that QML tests install as `cm`. Its public slots are compared with
 * ContentManager's by name and parameter count, so adding, removing or changing a slot's arity on
 * either side needs the same change on the other. A single recorded signal notifies every
 * property, so a change to any one of them refreshes bindings to all of them. Private helpers add
 * entries to the call and request lists; tests read those lists through the properties and the
 * invokable queries.
 */
#pragma once

#include <QJsonArray>
#include <QObject>
#include <QVariant>

// A stand-in for the `cm` object of the front end in QML tests. It records
// every call by name with its arguments, keeps the request maps handed to the
// workers, and answers the queries from values a test sets. Nothing is sent
// anywhere.
//
// In QML: cm.calls ([{name, args}]), cm.requests ([{worker, map}], worker 1, 2
// or "upload"), cm.callsNamed("talk"), cm.requestsFor("get_calls"),
// cm.lastRequest(), cm.reset(); set cm.settings, cm.speakerEnabled,
// cm.talking to steer the answers.
class RecordingCm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList calls READ calls NOTIFY recorded)
    Q_PROPERTY(QVariantList requests READ requests NOTIFY recorded)
    Q_PROPERTY(QVariantMap settings READ settings WRITE setSettings NOTIFY recorded)
    Q_PROPERTY(bool speakerEnabled MEMBER m_speakerEnabled NOTIFY recorded)
    Q_PROPERTY(bool talking MEMBER m_talking NOTIFY recorded)
    Q_PROPERTY(bool someoneTalking MEMBER m_someoneTalking NOTIFY recorded)
    Q_PROPERTY(bool socketOnline MEMBER m_socketOnline NOTIFY recorded)
public:
    explicit RecordingCm(QObject *parent = nullptr);

    // Each getter returns a copy, so a list already read in QML does not grow; bindings read it
    // again when recorded fires.
    QVariantList calls() const { return m_calls; }
    QVariantList requests() const { return m_requests; }
    QVariantMap settings() const { return m_settings; }
    // Writing settings always emits recorded, whereas the MEMBER properties emit it only when
    // their value actually changes.
    void setSettings(const QVariantMap &settings);

    Q_INVOKABLE void reset();
    Q_INVOKABLE QVariantList callsNamed(const QString &name) const;
    // p is compared with the request map's "p" member, e.g. "get_calls".
    Q_INVOKABLE QVariantList requestsFor(const QString &p) const;
    Q_INVOKABLE QVariantMap lastRequest() const;

public slots:
    // Settings
    QString getSetting(const QString &key, const QString &defaultValue);
    void setSetting(const QString &key, const QString &value);
    // Reads the map_tile_host setting first and falls back on the environment.
    QString mapTileHost();

    // Requests
    void openThreadOne(const QVariantMap &datas);
    void openThreadTwo(const QVariantMap &datas);
    void uploadImage(const QVariantMap &datas);
    void getDashboard();
    void saveCardInfo(const QString &cardId, const QString &nameCard);
    void sendPing(double lat, double lon);
    void setToken(const QString &token);
    void setTutoOk();
    void registerCard(const QString &cardNumber, const QString &exp, const QString &cvv,
                      const QString &tag);

    // Account
    void login(const QString &username, const QString &password);
    void logout();
    void logoutserver();
    void forgotPassword(const QString &email);

    // Notifications
    void receiveNotification(const QString &destination);

    // Device
    void speak(const QString &text);
    void openUrl(const QString &url);
    void showError(const QString &msg);
    void loadContacts(const QString &data);
    QString toBase64(const QString &str);
    QString fromBase64(const QString &str);
    void consoleLog(const QString &log);
    void exitApp();
    void goToCoords(const QString &latitude, const QString &longitude, const QString &type);
    // The two overloads count as separate slots with two and three parameters in the slot
    // comparison.
    void goToCoords(const QString &latitude, const QString &longitude);
    // Always answers false.
    bool checkLocationPermission();
    void requestLocationPermission();
    void requestPhonePermission();
    void setFullScreen();
    void checkGps();
    void forceSpeaker(bool enable);
    void importContact();

    // Radio
    void startRadio();
    void initRadio();
    void speaker(bool enable);
    // The only radio slot that changes state: it sets the flag that iTalk returns.
    void talk(bool talk);
    void sendTickRadio(const QString &group);
    void sendMe(const QString &str);
    void setVolume(double volume);
    bool someTalk();
    bool iTalk();
    QString guyTalk();
    bool speakerIsEnabled();
    void checkAudioSession();
    // socketIsOnline, speakerIsEnabled and someTalk answer from their properties and record the
    // query as well.
    bool socketIsOnline();

    // Health card
    void getSmartVitale(const QString &user, const QString &pwd);

signals:
    // Emitted by record, setSettings and reset, and by the MEMBER properties when they change.
    void recorded();

public slots:
    // The rest of what `cm` offers: recorded like the others.
    void loginWithFb(const QString &token, const QString &email);
    // These sit under public slots like the block above, so the slot comparison counts them too.
    void registerUser(const QString &username, const QString &password);
    void changePassword(const QString &newpass, const QString &rnewpass);
    QJsonArray ArrayFromString(const QString &in);
    void testNotification(const QString &title, const QString &message, const QString &image);
    void iosReceiveNotificationRegisterCard(const QString &message);
    void connectTessa(const QString &mac);
    void sendSmartVitaleData(const QString &data);
    void errorSmartVitaleData(const QString &data);
    void registerNativeMethods();

private:
    // Defaults to an empty args list for slots that take no parameters.
    void record(const QString &name, const QVariantList &args = {});
    void recordRequest(const QVariant &worker, const QVariantMap &map);

    // Each entry is a {name, args} map, appended in call order.
    QVariantList m_calls;
    // Each entry is a {worker, map} map, filled only by the three request slots.
    QVariantList m_requests;
    QVariantMap m_settings;
    bool m_speakerEnabled = false;
    bool m_talking = false;
    bool m_someoneTalking = false;
    // Starts true, so pages see a connected socket unless a test says otherwise.
    bool m_socketOnline = true;
};
