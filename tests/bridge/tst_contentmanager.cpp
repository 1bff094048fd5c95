/*
 * Tests ContentManager's account and driver operations against the loopback HTTP server through
 * WorkerFixture, which supplies the server, a recording front end and the properties manager.
 * Bridge adds a cm wired to those properties. Upload tests write PNG files of chosen sizes into a
 * temporary directory and decode the base64 fields that reach the server; the others check
 * settings writes, logout, dropped duplicate logins and that secrets stay out of captured log
 * output. Log capture here uses a handler that does not forward messages, installed and removed
 * inside each test that needs it.
 */
#include "bridge/contentmanager.h"
#include "core/settingsstore.h"
#include "workerfixture.h"

#include <QImage>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

using Answer = TestHttpServer::Answer;

namespace {
// Guards capturedLog, since log lines may come from worker threads.
QMutex logMutex;
QStringList capturedLog;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&logMutex);
    capturedLog << message;
}
} // namespace

// The account and driver operations of cm, against the loopback server.
class TestContentManager : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    struct Bridge : WorkerFixture
    {
        ContentManager cm;
        Bridge() { cm.setPropertiesManager(&properties); }
    };

    // Each size is written once and reused by later rows; a solid fill gives a valid PNG of
    // exactly that size.
    QString picture(int width, int height)
    {
        const QString path = m_dir.filePath(QStringLiteral("%1x%2.png").arg(width).arg(height));
        if (!QFile::exists(path)) {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            image.save(path);
        }
        return path;
    }

    // Decodes base64 to bytes, then reads them as PNG.
    static QImage decoded(const QString &base64)
    {
        QImage image;
        image.loadFromData(QByteArray::fromBase64(base64.toLatin1()), "PNG");
        return image;
    }

private slots:
    // Pictures are scaled to fit their box with the aspect ratio kept, even when that enlarges
    // them: 4000x3000 is scaled by 0.075 to 300x225, and 200x100 by 1.5 to 300x150.
    void uploadFitsPicturesIntoTheirBox_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSize>("sent");
        QTest::newRow("large profile picture") << "image2" << QSize(4000, 3000) << QSize(300, 225);
        QTest::newRow("small picture is enlarged")
            << "image2" << QSize(200, 100) << QSize(300, 150);
        QTest::newRow("car picture, portrait") << "image4" << QSize(600, 1200) << QSize(150, 300);
    }
    void uploadFitsPicturesIntoTheirBox()
    {
        QFETCH(QString, key);
        QFETCH(QSize, original);
        QFETCH(QSize, sent);
        Bridge b;
        QSignalSpy prepared(&b.cm, &ContentManager::imageUploadPrepared);
        b.cm.uploadImage({{"p", "driver_photo"},
                          {"driver_id", "4"},
                          {key, picture(original.width(), original.height())}});
        // Waits up to ten seconds for the image to be prepared, then for the worker to go idle
        // before the request is read.
        QVERIFY(prepared.wait(10000));
        QVERIFY(b.waitForIdle());
        QCOMPARE(b.server.requestCount(), 1);
        const auto request = b.server.requests().at(0);
        QCOMPARE(request.p(), QStringLiteral("driver_photo"));
        const QImage image = decoded(request.field(key));
        QCOMPARE(image.size(), sent);
    }

    // With tofill present, a 1000x750 preview (4000x3000 scaled by 0.25) goes to the front end
    // under the tofill value, and nothing is sent to the server.
    void previewIsShownAndNothingSent()
    {
        Bridge b;
        QSignalSpy prepared(&b.cm, &ContentManager::imageUploadPrepared);
        b.cm.uploadImage({{"p", "driver_photo"},
                          {"tofill", "bon_transport"},
                          {"imagealt", picture(4000, 3000)}});
        QVERIFY(prepared.wait(10000));
        const auto calls = b.frontEnd.callsNamed("setPropertyDriver");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).args.value(0).toString(), QStringLiteral("bon_transport"));
        QCOMPARE(decoded(calls.at(0).args.value(1).toString()).size(), QSize(1000, 750));
        // The short wait gives a late request time to show up before the count is checked.
        QTest::qWait(50);
        QCOMPARE(b.server.requestCount(), 0);
        QVERIFY(b.properties.runningActions().isEmpty());
    }

    // Without tofill the map is sent: imagealt keeps its path as text, and a missing file leaves
    // its key present with an empty value.
    void uploadWithoutPreviewTargetSendsTheMap()
    {
        Bridge b;
        QSignalSpy prepared(&b.cm, &ContentManager::imageUploadPrepared);
        const QString path = picture(200, 100);
        b.cm.uploadImage(
            {{"p", "driver_photo"}, {"imagealt", path}, {"image2", m_dir.filePath("missing.png")}});
        QVERIFY(prepared.wait(10000));
        QVERIFY(b.waitForIdle());
        QCOMPARE(b.server.requestCount(), 1);
        const auto request = b.server.requests().at(0);
        QCOMPARE(request.field("imagealt"), path);
        QVERIFY(request.hasField("image2"));
        QCOMPARE(request.field("image2"), QString());
        QCOMPARE(b.frontEnd.count("setPropertyDriver"), 0);
    }

    void pingStoresOnlyValidPositions()
    {
        Bridge b;
        // The pair (-1, -1) stores nothing at all.
        b.cm.sendPing(-1, -1);
        const auto settings = SettingsStore::open();
        for (const char *key : {SettingsKey::Latitude, SettingsKey::Longitude,
                                SettingsKey::LatitudeOld, SettingsKey::LongitudeOld})
            QVERIFY(!settings->contains(QString::fromLatin1(key)));
        // Any other pair, even one with a latitude of -1, is stored, and the old keys are written
        // as -1 rather than left absent, which the 0 default would otherwise reveal.
        b.cm.sendPing(-1, 2.5);
        QCOMPARE(SettingsStore::number(SettingsKey::Latitude), -1.0);
        QCOMPARE(SettingsStore::number(SettingsKey::Longitude), 2.5);
        QCOMPARE(SettingsStore::number(SettingsKey::LatitudeOld, 0), -1.0);
        QCOMPARE(SettingsStore::number(SettingsKey::LongitudeOld, 0), -1.0);
    }

    // With nothing stored, the position is sent as "-1", driver_id is present but empty, and
    // no_verif is "true".
    void dashboardOnAFreshInstallation()
    {
        Bridge b;
        b.server.enqueue(Answer::json(R"({"status":"200","data":{}})"));
        b.cm.getDashboard();
        QVERIFY(b.waitForIdle());
        QCOMPARE(b.server.requestCount(), 1);
        const auto request = b.server.requests().at(0);
        QCOMPARE(request.p(), QStringLiteral("get_dashboard"));
        QCOMPARE(request.field("lat"), QStringLiteral("-1"));
        QCOMPARE(request.field("long"), QStringLiteral("-1"));
        QVERIFY(request.hasField("driver_id"));
        QCOMPARE(request.field("driver_id"), QString());
        QCOMPARE(request.field("no_verif"), QStringLiteral("true"));
    }

    void logoutClearsTheLogin_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("logout") << true;
        QTest::newRow("logoutserver") << false;
    }
    void logoutClearsTheLogin()
    {
        QFETCH(bool, local);
        Bridge b;
        SettingsStore::setValues({{SettingsKey::Token, "t"},
                                  {SettingsKey::DriverId, "1"},
                                  {SettingsKey::UserId, "2"},
                                  {SettingsKey::Group, "3"},
                                  {SettingsKey::Latitude, 48.5}});
        // Radio is started before capture begins, so its own log lines are cleared.
        b.cm.startRadio();
        b.cm.initRadio();
        {
            QMutexLocker lock(&logMutex);
            capturedLog.clear();
        }
        const auto previous = qInstallMessageHandler(captureLog);
        if (local)
            b.cm.logout();
        else
            b.cm.logoutserver();
        qInstallMessageHandler(previous);
        // Both variants clear the token and the driver and user ids but keep the group and the
        // stored position; only the local logout logs "REQUEST STOP", and neither sends a request.
        for (const char *key : {SettingsKey::Token, SettingsKey::DriverId, SettingsKey::UserId})
            QCOMPARE(SettingsStore::value(key, QStringLiteral("absent")), QString());
        QCOMPARE(SettingsStore::value(SettingsKey::Group), QStringLiteral("3"));
        QCOMPARE(SettingsStore::number(SettingsKey::Latitude), 48.5);
        QMutexLocker lock(&logMutex);
        QCOMPARE(capturedLog.contains(QStringLiteral("REQUEST STOP")), local);
        QCOMPARE(b.server.requestCount(), 0);
    }

    // A second login while the first is running is dropped, so the server sees one login_driver
    // request even though the first fails with status 500.
    void secondLoginIsDroppedWhileTheFirstRuns()
    {
        Bridge b;
        b.server.answerFor("login_driver", Answer::json(R"({"status":"500"})"));
        b.cm.login("06", "a");
        b.cm.login("06", "b");
        QVERIFY(b.waitForIdle());
        QCOMPARE(b.server.requestNames(), QStringList{"login_driver"});
    }

    void secretsNeverReachTheLog()
    {
        Bridge b;
        // Enables debug output in all matching categories, so requests are logged and can be
        // searched for secrets.
        QLoggingCategory::setFilterRules(QStringLiteral("korrivanto.*.debug=true"));
        const QString password = QStringLiteral("Pw-9f8e7d-Secret");
        const QString token = QStringLiteral("tok-5a4b3c-Secret");
        b.server.answerFor(
            "login_driver",
            Answer::json(
                QStringLiteral(R"({"status":"200","token":"%1","user_id":"42","group":"7"})")
                    .arg(token)
                    .toUtf8()));
        // The session answer hands the front end the service keys.
        const QStringList sessionKeys{"lepttaxi_apiKey", "google_key", "mapbox_key",
                                      "user_password"};
        QJsonObject driver{{"status", "Libre"}};
        for (const QString &key : sessionKeys)
            driver.insert(key, key + "-Secret-7c1d");
        b.server.answerFor(
            "get_dashboard",
            Answer::json(QJsonDocument(QJsonObject{{"status", "200"}, {"data", driver}})
                             .toJson(QJsonDocument::Compact)));
        // A failing update_driver answer also makes the error path write to the log.
        b.server.answerFor("update_driver", Answer::json(R"({"status":"500","message":"Non"})"));
        {
            QMutexLocker lock(&logMutex);
            capturedLog.clear();
        }
        const auto previous = qInstallMessageHandler(captureLog);
        b.cm.login("0612345678", password);
        QVERIFY(b.waitForIdle());
        b.cm.openThreadOne({{"p", "update_driver"},
                            {"pass", password},
                            {"vitale_pass", password},
                            {"ameliePro_pass", password}});
        b.cm.openThreadTwo({{"p", "create_card"},
                            {"isuser", 1},
                            {"cardNumber", password},
                            {"cardCvx", password},
                            {"cardExpirationDate", password}});
        QVERIFY(b.waitForIdle());
        // The handler and filter rules are restored before the comparisons.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        // The token was stored, so it passed through the login path while staying out of the log.
        QCOMPARE(SettingsStore::value(SettingsKey::Token), token);
        QMutexLocker lock(&logMutex);
        const QString log = capturedLog.join(QLatin1Char('\n'));
        QVERIFY2(log.contains(QStringLiteral("login_driver")), "the requests were logged");
        QVERIFY2(log.contains(QStringLiteral("update_driver")), "the requests were logged");
        QVERIFY(!log.contains(password));
        QVERIFY(!log.contains(token));
        QVERIFY(!log.contains(QStringLiteral("rtxq7PLM4WQ2ZKD8BVN")));
        // The session answer is logged with its harmless fields but without any of the service
        // keys.
        QVERIFY2(log.contains(QStringLiteral("Libre")), "the session answer was logged");
        for (const QString &key : sessionKeys)
            QVERIFY2(!log.contains(key + "-Secret-7c1d"), qPrintable(key));
    }
};

QTEST_MAIN(TestContentManager)
#include "tst_contentmanager.moc"
