// End to end: the real program, offscreen, against the local dispatch
// server. A stored driver login is checked at start-up and the program hands
// its push token over; the evidence is read on the server's side.
#include "dispatchfixture.h"

#include <QSettings>

using namespace DemoAccount;

// Each test function starts its own copy of the program against one server started in
// initTestCase; cleanup stops the program after every test, so the next test can start it again
// with the same home directory and the same server database.
class TestDispatchEndToEnd : public QObject
{
    Q_OBJECT

private:
    // Shared by every test, so sessions and log lines from earlier tests are still present when a
    // later test runs.
    DispatchServerProcess server;
    // Used as HOME and as the XDG config, data and cache roots, so the program sees the settings
    // storeLogin writes and none of the user's real files.
    QTemporaryDir home;
    // Started by startProgram and stopped by stopProgram from cleanup.
    QProcess program;

    // Writes the login a previous session left in the settings file.
    void storeLogin(const QString &token)
    {
        // The file lies under home/config, the directory startProgram exports as XDG_CONFIG_HOME,
        // so it must be written before startProgram runs.
        QSettings settings(home.filePath(QStringLiteral("config/Korrivanto/Korrivanto/config.ini")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("token"), token);
        settings.setValue(QStringLiteral("driver_id"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("user_id"), QString());
        settings.setValue(QStringLiteral("group"), QStringLiteral("1"));
        // Flushes the values to disk now, before the separate program process starts and reads the
        // file.
        settings.sync();
    }

    void startProgram()
    {
        // Starts from the current environment so PATH and the like are kept, then overrides only
        // what points the program at the test server and the temporary home.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORRIVANTO_API_URL"), server.baseUrl());
        // The radio connection is pointed at a loopback address.
        env.insert(QStringLiteral("KORRIVANTO_RADIO_SERVER"), QStringLiteral("127.0.0.1:9"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        // The offscreen platform and the software Quick backend let the program run without a
        // display or a GPU.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        program.setProcessEnvironment(env);
        // Merged channels let readAll in the failure message show the program's standard output
        // and error together.
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(KORRIVANTO_BINARY), QStringList());
        // A failed QVERIFY here returns only from this helper; the test is marked failed, but the
        // calling test function carries on.
        QVERIFY(program.waitForStarted(10000));
    }

    void stopProgram()
    {
        // Asks the program to exit first, and kills it only if it has not exited after five
        // seconds.
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(5000)) {
                program.kill();
                program.waitForFinished(2000);
            }
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // On failure, the server's own output is shown to explain why it did not start.
        QVERIFY2(server.start(), qPrintable(server.output()));
    }

    // Runs after every test function, whether it passed or failed.
    void cleanup() { stopProgram(); }

    void storedDriverLoginReachesTheDashboardAndHandsTheTokenOver()
    {
        // A real login through the server gives a token that exists in its sessions table.
        const QString token = server.login(DriverPhone, DriverPassword);
        QVERIFY(!token.isEmpty());
        storeLogin(token);
        startProgram();

        // The start-up check reaches the server with the stored token, and the
        // program, now on its dashboard, registers its (desktop) push token.
        QTRY_VERIFY2_WITH_TIMEOUT(
            server.query(QStringLiteral("SELECT push_registered_at FROM sessions WHERE token = ?"),
                         {token})
                    .toLongLong() > 0,
            qPrintable(server.log() + QString::fromUtf8(program.readAll())), 60000);
        // The session that was handed over is recorded as a desktop device.
        QCOMPARE(
            server
                .query(QStringLiteral("SELECT device_type FROM sessions WHERE token = ?"), {token})
                .toString(),
            QStringLiteral("desktop"));
        // indexOf returns the first occurrence, or -1 when absent; requiring handOver > dashboard
        // proves both lines exist and that the dashboard answer came first.
        const QString log = server.log();
        const int dashboard = log.indexOf(QStringLiteral("driver get_dashboard -> 200"));
        const int handOver = log.indexOf(QStringLiteral("driver set_token_driver -> 200"));
        QVERIFY2(dashboard >= 0 && handOver > dashboard, qPrintable(log));
        // The program is still running after the hand-over.
        QCOMPARE(program.state(), QProcess::Running);
    }

    void expiredStoredLoginSendsTheProgramToTheLoginPage()
    {
        const QString token = server.login(DriverPhone, DriverPassword);
        // Expires the session directly in the database, so the token is known to the server but
        // refused.
        QVERIFY(server.exec(QStringLiteral("UPDATE sessions SET expires_at = 0 WHERE token = ?"),
                            {token}));
        storeLogin(token);
        // The log keeps lines from earlier tests on the shared server, so only 401 answers beyond
        // this count come from this program.
        const int answered = server.log().count(QStringLiteral("driver get_dashboard -> 401"));
        startProgram();
        QTRY_VERIFY_WITH_TIMEOUT(
            server.log().count(QStringLiteral("driver get_dashboard -> 401")) > answered, 60000);
        // No hand-over follows a refused check.
        QTest::qWait(1500);
        // After the extra wait, push_registered_at for the refused session must still be 0.
        QCOMPARE(
            server
                .query(QStringLiteral("SELECT push_registered_at FROM sessions WHERE token = ?"),
                       {token})
                .toLongLong(),
            0);
        // A refused login must not make the program exit.
        QCOMPARE(program.state(), QProcess::Running);
    }
};

// The test itself needs no GUI; the program under test runs in a separate process.
QTEST_GUILESS_MAIN(TestDispatchEndToEnd)
#include "tst_dispatch_e2e.moc"
