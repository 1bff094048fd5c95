/*
 * Checks the start-up sequence in two ways. In process, it loads the front end and lets
 * Startup::chooseFirstPage pick the first page from the stored login data. Out of process, it runs
 * the real binary with a temporary configuration folder and inspects its settings file and output.
 * initTestCase sets the organisation and application names Qt uses for standard locations, and
 * QStandardPaths test mode keeps them away from the user's real folders.
 */
#include "app/startup.h"
#include "bridge/contentmanager.h"
#include "core/frontend.h"
#include "core/propertiesmanager.h"
#include "core/settingsstore.h"
#include "korrivantoversion.h"

#include <QFile>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

    // Runs the real program with its own configuration folder.
    static QProcessEnvironment programEnvironment(const QString &configHome)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        return env;
    }
    static QString settingsPath(const QString &configHome)
    {
        // Mirrors where the program keeps its settings under XDG_CONFIG_HOME: organisation folder,
        // then application folder, then config.ini.
        return configHome + QStringLiteral("/Korrivanto/Korrivanto/config.ini");
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setApplicationName(QStringLiteral("Korrivanto"));
    }

    // A check starts only when a token is stored and at least one of driver_id or user_id is
    // non-empty; every other case goes straight to Login.
    void storedLoginDecision_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("driverId");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("checkStarted");
        QTest::newRow("fresh installation") << ""
                                            << ""
                                            << "" << false;
        QTest::newRow("token, both ids empty") << "t0k"
                                               << ""
                                               << "" << false;
        QTest::newRow("ids without token") << ""
                                           << "7"
                                           << "9" << false;
        QTest::newRow("token and driver") << "t0k"
                                          << "7"
                                          << "" << true;
        QTest::newRow("token and customer only") << "t0k"
                                                 << ""
                                                 << "9" << true;
    }
    void storedLoginDecision()
    {
        QFETCH(QString, token);
        QFETCH(QString, driverId);
        QFETCH(QString, userId);
        QFETCH(bool, checkStarted);
        QFile::remove(SettingsStore::filePath());
        // Keys are written by their stored names, not through SettingsKey.
        SettingsStore::setValues({{QStringLiteral("token"), token},
                                  {QStringLiteral("driver_id"), driverId},
                                  {QStringLiteral("user_id"), userId}});

        QQmlApplicationEngine engine;
        ContentManager cm;
        // loadFrontEnd hands back a PropertiesManager that the caller owns, freed here at the end
        // of the row, and leaves cm registered as the ContentManager instance.
        std::unique_ptr<PropertiesManager> properties(Startup::loadFrontEnd(engine, cm));
        QVERIFY(properties);
        QCOMPARE(ContentManager::instance(), &cm);
        QObject *window = properties->mainWindow();
        // Before the decision, the window starts on the splash screen.
        QCOMPARE(window->property("startPage").toString(), QStringLiteral("SplashScreen"));

        // The store tells its pages that the loaders are hidden through its event bus.
        QSignalSpy events(properties->mainData(), SIGNAL(emitEvent(QVariant)));
        QVERIFY(events.isValid());
        int checks = 0;
        // The callback stands in for the login check and counts how often it is requested. With a
        // check the splash page stays; otherwise both startPage and currentPage move to Login.
        Startup::chooseFirstPage(*properties, [&checks] { ++checks; });
        QCOMPARE(checks, checkStarted ? 1 : 0);
        const QString expectedPage =
            checkStarted ? QStringLiteral("SplashScreen") : QStringLiteral("Login");
        QCOMPARE(window->property("startPage").toString(), expectedPage);
        QCOMPARE(window->property("currentPage").toString(), expectedPage);
        bool loadersHidden = false;
        for (const QList<QVariant> &event : qAsConst(events))
            loadersHidden |= event.constFirst().toString() == QLatin1String("hideLoaders");
        QCOMPARE(loadersHidden, !checkStarted);
    }

    // Any argument: the process idles, shows nothing and writes no settings.
    void serviceModeWritesNothingAndIdles()
    {
        QTemporaryDir home;
        QProcess program;
        program.setProcessEnvironment(programEnvironment(home.path()));
        program.start(QStringLiteral(KORRIVANTO_BINARY), {QStringLiteral("--service")});
        QVERIFY(program.waitForStarted());
        // waitForFinished returning false after 1 s means the process is still running; kill then
        // ends it before its standard error is read.
        QVERIFY(!program.waitForFinished(1000)); // still idling
        QVERIFY(!QFile::exists(settingsPath(home.path())));
        program.kill();
        program.waitForFinished();
        QVERIFY(program.readAllStandardError().contains("I am the service"));
    }

    // Every start rewrites the version, in an owner-only file of the application's own.
    void startRewritesTheVersion()
    {
        QTemporaryDir home;
        const QString path = settingsPath(home.path());
        {
            // The inner scope destroys the QSettings, so the old version is on disk before the
            // program starts.
            QSettings old(path, QSettings::IniFormat);
            old.setValue(QStringLiteral("app_version"), QStringLiteral("1.20"));
        }
        QProcess program;
        program.setProcessEnvironment(programEnvironment(home.path()));
        program.start(QStringLiteral(KORRIVANTO_BINARY), QStringList());
        QVERIFY(program.waitForStarted());
        QByteArray log;
        // Standard error is gathered across retries until start-up reports main finalize init,
        // after which the version check below expects the new value.
        QTRY_VERIFY_WITH_TIMEOUT(
            (log += program.readAllStandardError()).contains("main finalize init"), 10000);
        program.kill();
        program.waitForFinished();
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("app_version")),
                 QVariant(QStringLiteral(KORRIVANTO_VERSION)));
        // 0x7077 selects the owner, group and other permission bits and leaves out Qt's separate
        // user bits, so the file must be readable and writable by its owner only, with nothing for
        // anyone else.
        QCOMPARE(QFile(path).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// QTEST_MAIN rather than the GUI-less form, since the QML engine and its window need a GUI
// application.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
