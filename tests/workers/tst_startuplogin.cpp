/*
 * Starts the real program binary as a child process and checks that a driver login stored in its
 * settings file is checked against a TestHttpServer at startup. The settings file is written under
 * a temporary directory that serves as XDG_CONFIG_HOME, and KORRIVANTO_API_URL points the program
 * at the server. The test waits until the program sends set_token_driver, kills it, and then
 * checks that the first request was get_dashboard carrying the stored driver id, the token and the
 * app version.
 */
#include "korrivantoversion.h"
#include "testhttpserver.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The real program with a stored driver login checks it against the API
// server as it starts, and registers the desktop's push token placeholder.
class TestStartupLogin : public QObject
{
    Q_OBJECT

private slots:
    void storedLoginIsCheckedAtStart()
    {
        TestHttpServer server;
        server.answerFor("get_dashboard", TestHttpServer::Answer::json(
                                              R"({"status":"200","data":{"status":"Libre"}})"));
        QTemporaryDir home;
        {
            // The inner scope destroys the QSettings object, so the file is written before the
            // program starts and reads it.
            QSettings settings(home.path() + "/Korrivanto/Korrivanto/config.ini",
                               QSettings::IniFormat);
            settings.setValue("token", "stored-token");
            settings.setValue("driver_id", "42");
            settings.setValue("group", "7");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.path());
        env.insert("KORRIVANTO_API_URL", server.baseUrl());
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(KORRIVANTO_BINARY), QStringList());
        QVERIFY(program.waitForStarted());
        // Polls for up to 20 seconds, because the child process needs time to start and reach the
        // server.
        QTRY_VERIFY_WITH_TIMEOUT(server.requestNames().contains("set_token_driver"), 20000);
        program.kill();
        program.waitForFinished();

        const auto requests = server.requests();
        QCOMPARE(requests.at(0).p(), QStringLiteral("get_dashboard"));
        QCOMPARE(requests.at(0).field("driver_id"), QStringLiteral("42"));
        // The stored token travels in the Authorization header, not as a form field.
        QCOMPARE(requests.at(0).header("Authorization"), QByteArray("stored-token"));
        QCOMPARE(requests.at(0).header("AppVersion"), QByteArray(KORRIVANTO_VERSION));
    }
};

QTEST_GUILESS_MAIN(TestStartupLogin)
#include "tst_startuplogin.moc"
