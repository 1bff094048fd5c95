#pragma once

#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <memory>

class PropertiesManager;
class QQuickWindow;
class AudioPlayThread;
class audiosendthread;
class QTextToSpeech;
class QUdpSocket;
struct RadioConfig;
class TalkTones;

// The native object that the front end reaches as `cm`. Each group of slots
// lives in a source file of its own (contentmanager_<group>.cpp).
class ContentManager : public QObject
{
    Q_OBJECT
public:
    explicit ContentManager(QObject *parent = nullptr);
    ~ContentManager() override;

    // The instance that start-up created, for code that runs without one at hand.
    static ContentManager *instance();

    void setPropertiesManager(PropertiesManager *properties) { m_properties = properties; }
    PropertiesManager *propertiesManager() const { return m_properties; }
    void setWindow(QQuickWindow *window) { m_window = window; }
    QQuickWindow *window() const { return m_window; }

    // The speech engine is made on the main thread, where it must live, but
    // not before `window` has shown its first frame: at the first idle moment
    // after it, so that neither the start nor the first announcement waits
    // for the engine to load.
    void prepareSpeechAfterFirstFrame(QQuickWindow *window);
    // Makes the speech engine now, if it is not made yet.
    void prepareSpeech();

    // Radio: where startRadio() binds and what it plays through (production
    // values unless set before), and the two radio objects.
    void setRadioConfig(const RadioConfig &config);
    AudioPlayThread *radioPlayer() const { return m_player; }
    audiosendthread *radioSender() const { return m_sender; }

public slots:
    // Settings
    QString getSetting(const QString &key, const QString &defaultValue);
    void setSetting(const QString &key, const QString &value);
    QString mapTileHost() const;

    // Start-up
    void registerNativeMethods();

    // Account operations
    void login(const QString &username, const QString &password);
    void loginWithFb(const QString &token, const QString &email);
    void registerUser(const QString &username, const QString &password);
    void forgotPassword(const QString &email);
    void changePassword(const QString &newpass, const QString &rnewpass);
    void logout();
    void logoutserver();

    // Driver operations
    void openThreadOne(const QVariantMap &datas);
    void openThreadTwo(const QVariantMap &datas);
    void getDashboard();
    void saveCardInfo(const QString &cardId, const QString &nameCard);
    void uploadImage(const QVariantMap &datas);
    void sendPing(double lat, double lon);
    void setToken(const QString &token);
    void setTutoOk();
    void registerCard(const QString &cardNumber, const QString &exp, const QString &cvv,
                      const QString &tag);
    QJsonArray ArrayFromString(const QString &in);
signals:
    // uploadImage() has encoded its pictures (off the main thread) and launched the request,
    // or shown the preview.
    void imageUploadPrepared();
public slots:

    // Notifications
    void receiveNotification(const QString &url);
    void testNotification(const QString &title, const QString &message, const QString &image);
    void iosReceiveNotificationRegisterCard(const QString &message);

    // Device services
    void speak(const QString &text);
    void openUrl(const QString &url);
    void showError(const QString &msg);
    void loadContacts(const QString &data);
    QString toBase64(const QString &str);
    QString fromBase64(const QString &str);
    void consoleLog(const QString &log);
    void exitApp();
    void goToCoords(const QString &latitude, const QString &longitude, const QString &type);
    void goToCoords(const QString &latitude, const QString &longitude);
    bool checkLocationPermission();
    void requestLocationPermission();
    void requestPhonePermission();
    void setFullScreen();
    void checkGps();
    void importContact();
    // forceSpeaker(bool) is declared with the radio operations.

    // Radio
    void startRadio();
    void initRadio();
    void speaker(bool enable);
    void talk(bool talk);
    void sendTickRadio(const QString &group);
    void sendMe(const QString &str);
    void setVolume(double volume);
    bool someTalk();
    bool iTalk();
    QString guyTalk();
    bool speakerIsEnabled();
    void checkAudioSession();
    void forceSpeaker(bool enable);
    bool socketIsOnline();
    void connectTessa(const QString &mac);

    // Health card
    void getSmartVitale(const QString &user, const QString &pwd);
    void sendSmartVitaleData(const QString &data);
    void errorSmartVitaleData(const QString &data);

private:
    PropertiesManager *m_properties = nullptr;
    QQuickWindow *m_window = nullptr;

    // Radio: both made together by startRadio(), and kept until the end.
    AudioPlayThread *m_player = nullptr;
    audiosendthread *m_sender = nullptr;
    QUdpSocket *m_radioSocket = nullptr;
    TalkTones *m_talkTones = nullptr;
    std::shared_ptr<RadioConfig> m_radioConfig;

    QTextToSpeech *m_speech = nullptr;

    static ContentManager *s_instance;
};
