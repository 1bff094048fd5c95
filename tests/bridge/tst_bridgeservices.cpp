/*
 * Tests ContentManager's notification routing, card-registration answers, base64 helpers, logging
 * hooks, speech engine creation and health-card credential handling. Most cases build a Fixture,
 * which removes the settings file, seeds the recording front end and registers cm's native
 * methods, then drive cm and compare the ordered front-end call texts and captured log lines with
 * expected lists. Each _data slot supplies the rows for the slot of the same name. Process-wide
 * state such as a URL handler, the health-card reader or the active API source is set and reset
 * inside the single test that needs it.
 */
#include "api/apiresult.h"
#include "backgroundsupport.h"
#include "bridge/contentmanager.h"
#include "core/propertiesmanager.h"
#include "core/settingsstore.h"
#include "healthcard/healthcard.h"
#include "testhttpserver.h"

#include <QDesktopServices>
#include <QFile>
#include <QQuickWindow>
#include <QTextToSpeech>
#include <QtTest>

namespace {

// Members initialize in declaration order, so frontEnd exists before properties reads its two
// objects, and cm comes last.
struct Fixture
{
    RecordingFrontEnd frontEnd;
    PropertiesManager properties{frontEnd.mainWindow(), frontEnd.mainData()};
    ContentManager cm;

    Fixture()
    {
        // Removing the settings file first means every test starts with no stored values.
        QFile::remove(SettingsStore::filePath());
        seedStartingFrontEnd(frontEnd);
        cm.setPropertiesManager(&properties);
        cm.registerNativeMethods();
    }
};

// Reader that stores the login and password it was started with instead of reading a card, so a
// test can see what getSmartVitale passed on.
class RecordingReader : public HealthCardReader
{
public:
    QStringList started;
    void startReading(const QString &login, const QString &password) override
    {
        started << login << password;
    }
};

} // namespace

// QDesktopServices::setUrlHandler calls the slot by its name, "open", which is why it is a public
// slot.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// The notification, device and health-card operations of cm.
class TestBridgeServices : public QObject
{
    Q_OBJECT

private slots:
    // Rows show the parsing rules: only the part after '?' is read, pieces without '=' are
    // skipped, a repeated key keeps its last value and values are not percent-decoded. Example:
    // "x?type=chat&id=4&type=book" ends with type book and id 4, and book has no page taking an
    // id, so no call is made. "type=book" has no '?', so nothing happens.
    void destinationsChangeThePage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("book") << "korrivanto://open?type=book" << QStringList{"changePageToBook()"};
        QTest::newRow("tableau") << "x?type=tableau" << QStringList{"changePageToMain()"};
        QTest::newRow("messages opens the Karhoo list")
            << "x?type=messages" << QStringList{"changePageToKarhoo()"};
        QTest::newRow("karhoo") << "x?type=karhoo" << QStringList{"changePageToKarhoo()"};
        QTest::newRow("chat without id") << "x?type=chat" << QStringList{"changePageToChat()"};
        QTest::newRow("chat with id") << "x?type=chat&id=4" << QStringList{"changePageToChatId(4)"};
        QTest::newRow("hung-up call: two pages, in order")
            << "x?type=raccroche&id=12"
            << QStringList{"changePageToCallId(12)", "changePageToRaccrocheId(12)"};
        QTest::newRow("single order")
            << "x?type=single_order&id=9" << QStringList{"changePageToOrderId(9)"};
        QTest::newRow("voice order without data") << "x?type=voice_order&id=5" << QStringList();
        QTest::newRow("voice order with data")
            << "x?type=voice_order&id=5&data=x" << QStringList{"changePageToAddOrder(5,x)"};
        QTest::newRow("id without type") << "x?id=4" << QStringList();
        QTest::newRow("last type wins, and book has no id row")
            << "x?type=chat&id=4&type=book" << QStringList();
        QTest::newRow("no query") << "type=book" << QStringList();
        QTest::newRow("pieces without '=' are skipped")
            << "x?broken&type=prevu&&" << QStringList{"changePageToPrevu()"};
        QTest::newRow("values are not decoded")
            << "x?type=prevu&id=a%20b" << QStringList{"changePageToPrevuId(a%20b)"};
        QTest::newRow("transferred with an id") << "x?type=transferred&id=3" << QStringList();
        QTest::newRow("unknown kind") << "x?type=weather" << QStringList();
    }
    // Whatever the routing, each URL must be logged exactly once with its prefix.
    void destinationsChangeThePage()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, calls);
        Fixture f;
        LogCapture log;
        f.cm.receiveNotification(url);
        QCOMPARE(f.frontEnd.callTexts(), calls);
        QCOMPARE(log.count("NOTIFICATION CLICKED: " + url), 1);
    }

    // The text after '#' is shown, except that any mention of an invalid card number, in any
    // letter case, shows the fixed sentence; a bare "error" shows an empty text.
    void cardRegistrationError_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString invalid =
            QStringLiteral("Informations(s) de votre carte bancaire invalide(s).");
        QTest::newRow("invalid number, capitals") << "error#INVALID CARD NUMBER" << invalid;
        QTest::newRow("invalid number, in a sentence")
            << "error#Refused: Invalid card number given" << invalid;
        QTest::newRow("other error") << "error#Carte expirée"
                                     << "Carte expirée";
        QTest::newRow("error without text") << "error"
                                            << "";
    }
    void cardRegistrationError()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        Fixture f;
        ContentManager other; // reaches the front end through the registered instance
        other.iosReceiveNotificationRegisterCard(message);
        // The loaders are hidden before the error is shown.
        QCOMPARE(f.frontEnd.callTexts(),
                 QStringList({"hideLoaders()", "showError(" + shown + ")"}));
    }

    // The API address is set in the environment before cm exists so requests reach the local
    // server. "ok#x" has too few fields and sends nothing, which is why exactly one request is
    // expected; in the four-field answer the second field is ignored, the third becomes cardid and
    // the fourth the name.
    void cardRegistrationSuccessSavesTheCard()
    {
        TestHttpServer server;
        qputenv("KORRIVANTO_API_URL", server.baseUrl().toUtf8());
        ApiResult::setActiveSource([] { return true; });
        Fixture f;
        f.cm.iosReceiveNotificationRegisterCard("ok#x");
        f.cm.iosReceiveNotificationRegisterCard("ok#ignored#card-77#Visa perso");
        // Waits until no action is running and the single request has arrived.
        QTRY_VERIFY(f.properties.runningActions().isEmpty() && server.requestCount() == 1);
        const TestHttpServer::Request request = server.requests().first();
        QCOMPARE(request.p(), QStringLiteral("saveCardInfo"));
        QCOMPARE(request.field("cardid"), QStringLiteral("card-77"));
        QCOMPARE(request.field("name"), QStringLiteral("Visa perso"));
        ApiResult::setActiveSource({});
    }

    // Of its three arguments, only the image is logged, and the front end is not called.
    void testNotificationOnlyLogsTheImage()
    {
        Fixture f;
        LogCapture log;
        f.cm.testNotification("Titre", "Corps", "qrc:/images/Logo.png");
        QCOMPARE(log.lines(), QStringList{"qrc:/images/Logo.png"});
        QVERIFY(f.frontEnd.callTexts().isEmpty());
    }

    // An empty encoded column means only the round trip is checked; non-ASCII text is encoded from
    // its UTF-8 bytes.
    void base64RoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("ascii") << "Hello"
                               << "SGVsbG8=";
        QTest::newRow("accents") << "é"
                                 << "w6k=";
        QTest::newRow("sentence") << "Été à Orléans, 12 € — ça roule !"
                                  << "";
        QTest::newRow("outside the basic plane") << "taxi 🚕"
                                                 << "";
    }
    void base64RoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        ContentManager cm;
        const QString b64 = cm.toBase64(text);
        // Empty text must also encode to an empty string, so that row is compared even though its
        // expected value is empty.
        if (!encoded.isEmpty() || text.isEmpty())
            QCOMPARE(b64, encoded);
        // Output is one line, with no wrapping for long input.
        QVERIFY(!b64.contains('\n'));
        QCOMPARE(cm.fromBase64(b64), text);
    }

    // Decoding skips characters outside the alphabet, accepts missing padding and turns invalid
    // UTF-8 into the replacement character.
    void base64DecodingIsLenient_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::newRow("characters outside the alphabet") << "S*G V\nsb!G8="
                                                         << "Hello";
        QTest::newRow("missing padding") << "w6k"
                                         << "é";
        QTest::newRow("invalid UTF-8 is replaced")
            << "/w==" << QString(QChar::ReplacementCharacter);
    }
    void base64DecodingIsLenient()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QCOMPARE(ContentManager().fromBase64(input), text);
    }

    void errorsAndContactsHideTheLoadersFirst()
    {
        Fixture f;
        ContentManager other; // reaches the front end through the registered instance
        // showError and loadContacts each hide the loaders first; the contact JSON reaches the
        // front end verbatim.
        other.showError("Pas de réseau");
        f.cm.loadContacts(R"([{"name":"Léa"}])");
        QCOMPARE(f.frontEnd.callTexts(),
                 QStringList({"hideLoaders()", "showError(Pas de réseau)", "hideLoaders()",
                              R"(showContactList([{"name":"Léa"}]))"}));
    }

    void phoneOnlyHooksDoNothing()
    {
        Fixture f;
        LogCapture log;
        // Asked twice, the permission check stays false; the other hooks neither call the front
        // end nor log.
        QCOMPARE(f.cm.checkLocationPermission(), false);
        QCOMPARE(f.cm.checkLocationPermission(), false);
        f.cm.requestLocationPermission();
        f.cm.requestPhonePermission();
        f.cm.setFullScreen();
        f.cm.checkGps();
        f.cm.forceSpeaker(true);
        f.cm.importContact();
        QVERIFY(f.frontEnd.callTexts().isEmpty());
        QVERIFY(log.lines().isEmpty());
    }

    void logLines()
    {
        ContentManager cm;
        LogCapture log;
        // Latitude and longitude become separate log lines; the third argument is optional and not
        // logged.
        cm.goToCoords("48.85", "2.35", "waze");
        cm.goToCoords("43.3", "5.4");
        cm.consoleLog("depuis la page");
        QCOMPARE(log.lines(), QStringList({"48.85", "2.35", "43.3", "5.4", "depuis la page"}));
    }

    void openUrlHandsTheLinkToThePlatform()
    {
        UrlCatcher catcher;
        // A handler for a test scheme catches the link so nothing outside the test is opened; it
        // is removed before the comparisons.
        QDesktopServices::setUrlHandler("korrivanto-test", &catcher, "open");
        ContentManager cm;
        LogCapture log;
        cm.openUrl("korrivanto-test://host/a b?c=d");
        QDesktopServices::unsetUrlHandler("korrivanto-test");
        // The platform receives the link percent-encoded (the space becomes %20) while the log
        // keeps the raw text.
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl("korrivanto-test://host/a%20b?c=d")});
        QCOMPARE(log.lines(), QStringList{"korrivanto-test://host/a b?c=d"});
    }

    // Made once, at full volume, with a working engine (the speech daemon is
    // not running here; the offline engine is installed).
    void speechEngineIsMadeOnceAtFullVolume()
    {
        ContentManager cm;
        cm.speak("Nouvelle course");
        cm.speak("Client à bord");
        // Two announcements still leave exactly one engine child.
        const auto engines = cm.findChildren<QTextToSpeech *>();
        QCOMPARE(engines.size(), 1);
        QVERIFY(engines.first()->state() != QTextToSpeech::BackendError);
        QCOMPARE(engines.first()->volume(), 1.0);
    }

    // Start-up hands `cm` its window: the engine is made once the first frame
    // is shown, not before, and the announcements use it.
    void speechEngineIsMadeAfterTheFirstFrame()
    {
        ContentManager cm;
        QQuickWindow window;
        window.resize(100, 100);
        cm.prepareSpeechAfterFirstFrame(&window);
        QCoreApplication::processEvents();
        // Processing events alone must not make the engine while the window is unshown.
        QVERIFY(cm.findChildren<QTextToSpeech *>().isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Waits for the engine to appear once the window has been exposed.
        QTRY_COMPARE(cm.findChildren<QTextToSpeech *>().size(), 1);
        QTextToSpeech *engine = cm.findChildren<QTextToSpeech *>().constFirst();
        QCOMPARE(engine->volume(), 1.0);
        window.update();
        QTest::qWait(50);
        cm.speak("Nouvelle course");
        // The later announcement reuses that same engine rather than making another.
        QCOMPARE(cm.findChildren<QTextToSpeech *>(), QList<QTextToSpeech *>{engine});
    }

    void healthCardCredentials_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("login64");
        QTest::addColumn<QString>("password64");
        // If either user or password is empty, the built-in pair replaces both; otherwise each is
        // base64-encoded from its UTF-8 text.
        const QString builtInLogin = QString::fromLatin1(HealthCard::DefaultLogin);
        const QString builtInPassword = QString::fromLatin1(HealthCard::DefaultPassword);
        QTest::newRow("both empty") << ""
                                    << "" << builtInLogin << builtInPassword;
        QTest::newRow("empty user") << ""
                                    << "secret" << builtInLogin << builtInPassword;
        QTest::newRow("empty password") << "jean"
                                        << "" << builtInLogin << builtInPassword;
        QTest::newRow("driver's own") << "jean.dupont"
                                      << "sécu!2024"
                                      << "amVhbi5kdXBvbnQ="
                                      << "c8OpY3UhMjAyNA==";
    }
    void healthCardCredentials()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, login64);
        QFETCH(QString, password64);
        Fixture f;
        RecordingReader reader;
        // The reader is process-wide and is reset right after the call, before any check can fail.
        HealthCard::setReader(&reader);
        LogCapture log;
        f.cm.getSmartVitale(user, password);
        HealthCard::setReader(nullptr);

        QCOMPARE(reader.started, QStringList({login64, password64}));
        // Exactly two log lines, and no non-empty credential, raw or encoded, appears in them.
        QCOMPARE(log.lines().size(), 2);
        for (const QString &secret : {user, password, login64, password64}) {
            if (!secret.isEmpty())
                QVERIFY2(!log.text().contains(secret), qPrintable(log.text()));
        }
    }

    void builtInHealthCardAccountComesFromTheSettings()
    {
        Fixture f;
        QCOMPARE(HealthCard::DefaultLogin, "Qx7LmZpR2vTa9KdW4sE=");
        QCOMPARE(HealthCard::DefaultPassword, "Vb8EgQa3SwE0Va==");
        // With empty arguments, credentials() returns the values stored in the settings rather
        // than the built-in constants.
        SettingsStore::setValues(
            {{"smartvitale_login", "bG9naW4="}, {"smartvitale_password", "cHc="}});
        const HealthCard::Credentials c = HealthCard::credentials(QString(), QString());
        QCOMPARE(c.login, QStringLiteral("bG9naW4="));
        QCOMPARE(c.password, QStringLiteral("cHc="));
    }

    void cardDataReachesTheFrontEndUnchanged()
    {
        Fixture f;
        // Empty card data is still forwarded, as a call with no text; JSON passes unchanged.
        f.cm.sendSmartVitaleData("");
        f.cm.sendSmartVitaleData(R"({"nir":"1 84 12"})");
        f.cm.errorSmartVitaleData("Carte illisible");
        QCOMPARE(f.frontEnd.callTexts(),
                 QStringList({"sendSmartVitaleData()", R"(sendSmartVitaleData({"nir":"1 84 12"}))",
                              "errorSmartVitaleData(Carte illisible)"}));
    }
};

QTEST_MAIN(TestBridgeServices)
#include "tst_bridgeservices.moc"
