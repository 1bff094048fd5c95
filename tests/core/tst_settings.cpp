/*
 * Tests SettingsStore, which keeps string values in an ini file in the application's config
 * location, and the AppConfig getters built on it and on environment variables. Test mode in
 * QStandardPaths redirects that location. init deletes the file, so every test starts with no
 * stored keys. The environment tests change variables between calls, which shows that the getters
 * read them again at each call.
 */
#include "core/appconfig.h"
#include "core/settingsstore.h"

#include <QFile>
#include <QStandardPaths>
#include <QtConcurrent>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // These names determine the file path checked in fileIsTheApplicationsOwn.
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setApplicationName(QStringLiteral("Korrivanto"));
    }
    void init() { QFile::remove(SettingsStore::filePath()); }

    void fileIsTheApplicationsOwn()
    {
        const QString path = SettingsStore::filePath();
        QVERIFY(path.endsWith(QStringLiteral("/Korrivanto/config.ini")));
        QVERIFY(
            path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    }

    void absentKeyReturnsDefault()
    {
        // An absent key returns the given default, or an empty QString without one. number returns
        // -1.0 for an absent key.
        QCOMPARE(SettingsStore::value("radio_on", QStringLiteral("on")), QStringLiteral("on"));
        QCOMPARE(SettingsStore::value("token"), QString());
        QCOMPARE(SettingsStore::number(SettingsKey::Latitude), -1.0);
        QVERIFY(!QFile::exists(SettingsStore::filePath())); // reading creates nothing
    }

    void valuesRoundTripAsText()
    {
        SettingsStore::setValue(QStringLiteral("driver_id"), QStringLiteral("42"));
        SettingsStore::setValue(QStringLiteral("tessaBT"), QStringLiteral("00:11:22:33:44:55"));
        // Values are stored as text. number parses them back, so the integer -1 returns as -1.0.
        SettingsStore::setValues(
            {{QStringLiteral("latitude"), 48.8566}, {QStringLiteral("longitude"), -1}});
        QCOMPARE(SettingsStore::value("driver_id"), QStringLiteral("42"));
        QCOMPARE(SettingsStore::value("tessaBT"), QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(SettingsStore::number(SettingsKey::Latitude), 48.8566);
        QCOMPARE(SettingsStore::number(SettingsKey::Longitude), -1.0);
    }

    // The file holds the session token: owner-only, also after Qt rewrites it.
    void fileIsOwnerOnly()
    {
        SettingsStore::setValue(QStringLiteral("token"), QStringLiteral("abc"));
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        // The masked permissions must be exactly owner read and write.
        QCOMPARE(QFile(SettingsStore::filePath()).permissions() & 0x7077, ownerOnly);
        // The test widens the permissions itself; the next write must narrow them back to
        // owner-only.
        QFile(SettingsStore::filePath()).setPermissions(ownerOnly | QFile::ReadOther);
        SettingsStore::setValue(QStringLiteral("token"), QStringLiteral("def"));
        QCOMPARE(QFile(SettingsStore::filePath()).permissions() & 0x7077, ownerOnly);
    }

    // Every write is on disk when it returns: another thread's fresh read sees it.
    void writeIsVisibleToAnotherThreadAtOnce()
    {
        // Each value differs from the previous one, so a stale read is caught. .result() blocks
        // until the other thread has read the value.
        for (const char *value : {"off", "on", "off"}) {
            SettingsStore::setValue(QStringLiteral("radio_on"), QString::fromLatin1(value));
            const QString seen =
                QtConcurrent::run([] { return SettingsStore::value("radio_on"); }).result();
            QCOMPARE(seen, QString::fromLatin1(value));
        }
    }

    void apiSecretComesFromTheSettings()
    {
        // Without a stored api_secret, a built-in default is returned. A stored value replaces it.
        QCOMPARE(AppConfig::apiSecret(), QStringLiteral("rtwm4EEB4AM5QPJ2MQI"));
        SettingsStore::setValue(QStringLiteral("api_secret"), QStringLiteral("other"));
        QCOMPARE(AppConfig::apiSecret(), QStringLiteral("other"));
    }

    void serverAddressesFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        // The port is taken after the colon. A missing port or one above 65535, such as 99999,
        // falls back to the default port, and localhost becomes the IPv4 loopback address.
        QTest::newRow("address and port") << QByteArray("127.0.0.1:7000") << "127.0.0.1" << 7000;
        QTest::newRow("address only") << QByteArray("127.0.0.2") << "127.0.0.2" << 5240;
        QTest::newRow("localhost") << QByteArray("localhost:6000") << "127.0.0.1" << 6000;
        QTest::newRow("bad port") << QByteArray("127.0.0.1:99999") << "127.0.0.1" << 5240;
    }
    void serverAddressesFromTheEnvironment()
    {
        QFETCH(QByteArray, env);
        QFETCH(QString, address);
        QFETCH(int, port);
        qputenv("KORRIVANTO_RADIO_SERVER", env);
        QCOMPARE(AppConfig::radioServerAddress().toString(), address);
        QCOMPARE(int(AppConfig::radioServerPort()), port);
    }

    void apiUrlFromTheEnvironment()
    {
        // Trailing slashes are removed. When the variable is unset, the default address uses
        // https.
        qputenv("KORRIVANTO_API_URL", "http://127.0.0.1:8080//");
        QCOMPARE(AppConfig::apiBaseUrl(), QStringLiteral("http://127.0.0.1:8080"));
        qunsetenv("KORRIVANTO_API_URL");
        QVERIFY(AppConfig::apiBaseUrl().startsWith(QStringLiteral("https://")));
    }

    // The environment only supplies the default: a stored tile host wins.
    void mapTileHostFromTheSettingsElseTheEnvironment()
    {
        // With neither variable nor stored value, the host is empty. The variable then supplies
        // the value, and a stored map_tile_host overrides it.
        qunsetenv("KORRIVANTO_MAP_TILE_HOST");
        QCOMPARE(AppConfig::mapTileHost(), QString());
        qputenv("KORRIVANTO_MAP_TILE_HOST", "none");
        QCOMPARE(AppConfig::mapTileHost(), QStringLiteral("none"));
        SettingsStore::setValue(QStringLiteral("map_tile_host"),
                                QStringLiteral("http://127.0.0.1:8081/"));
        QCOMPARE(AppConfig::mapTileHost(), QStringLiteral("http://127.0.0.1:8081/"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
