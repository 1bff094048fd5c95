/*
 * Runs the probe program as a child process with its own empty configuration folder, then checks
 * its exit status, standard error and timing to show that it ends promptly. The KORRIVANTO_PROBE
 * variable selects the scripted step the child performs, and a child that has not ended within 20
 * s is killed.
 */
#include "testhttpserver.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real start-up sequence in a child process (see programprobe.cpp).
class TestProgramExit : public QObject
{
    Q_OBJECT

    struct Run
    {
        // -1 marks a run that did not start, ran past the limit or crashed.
        int exitCode = -1;
        QByteArray log;
        // Wall-clock time in ms since the epoch, taken just after the child ended, for comparison
        // with the time the child prints.
        qint64 finishedAt = 0;
    };

    // The temporary home keeps each run's settings apart and is removed when the function returns,
    // by which time the child has ended.
    static Run runProbe(const QByteArray &mode)
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.path());
        env.insert("KORRIVANTO_PROBE", mode);
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QStringLiteral(PROGRAM_PROBE), QStringList());
        Run run;
        // On a failed start, or a run past 20 s, the child is killed and the default Run is
        // returned, so the caller's status check fails on -1.
        if (!program.waitForStarted() || !program.waitForFinished(20000)) {
            program.kill();
            program.waitForFinished();
            return run;
        }
        run.finishedAt = QDateTime::currentMSecsSinceEpoch();
        // A crash counts as -1, so it can never pass for status 0.
        run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        run.log = program.readAllStandardError();
        return run;
    }

private slots:
    // Ends at once with status 0, without leaving the event loop first.
    void exitAppEndsTheProcessAtOnce()
    {
        const Run run = runProbe("exitApp");
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.log.contains("main finalize init"), run.log);
        QVERIFY2(!run.log.contains("Crash detected !"), run.log);
    }

    // The same with an endless worker inside a request that never ends: the
    // process neither waits for it nor turns its event loop again.
    void exitAppEndsAtOnceWhileAWorkerIsInARequest()
    {
        TestHttpServer server;
        // Every request is left unanswered, so the worker's request never completes.
        server.setDefaultAnswer(TestHttpServer::Answer::silence());
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.path());
        env.insert("KORRIVANTO_PROBE", "exitAppBusy");
        env.insert("KORRIVANTO_API_URL", server.baseUrl());
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(PROGRAM_PROBE), QStringList());
        QVERIFY(program.waitForStarted());
        // The login refresh pauses 5 s between passes.
        QTRY_VERIFY_WITH_TIMEOUT(server.requestNames().contains("get_dashboard"), 20000);
        // Gives the child a moment to be waiting on the unanswered request before exit is sent.
        QTest::qWait(100);
        QElapsedTimer sinceExit;
        sinceExit.start();
        // The line on standard input makes the probe call exitApp and arm its event-loop timer;
        // exitDelay is measured from this write.
        program.write("exit\n");
        const bool finished = program.waitForFinished(20000);
        const qint64 exitDelay = sinceExit.elapsed();
        if (!finished)
            program.kill();
        QVERIFY(finished);
        const QByteArray log = program.readAllStandardError();
        qInfo("the process ended %lld ms after exitApp", exitDelay);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(!log.contains("the event loop turned after exitApp"), log);
        QVERIFY2(!log.contains("Crash detected !"), log);
        QVERIFY2(exitDelay < 1000, qPrintable(QString::number(exitDelay) + " ms"));
    }

    // The three endless workers are running (idle, between passes) when the
    // window closes; they stop and the process ends within a second.
    void programExitsPromptlyWhenTheWindowCloses()
    {
        const Run run = runProbe("closeWindow");
        QCOMPARE(run.exitCode, 0);
        for (const char *line : {"position worker started", "notification worker started",
                                 "login refresh worker started"})
            QVERIFY2(run.log.contains(line), line);
        const QRegularExpression closing("closing the window at (\\d+)");
        const QRegularExpressionMatch match = closing.match(QString::fromUtf8(run.log));
        QVERIFY2(match.hasMatch(), run.log);
        // The delay is the parent's end time minus the time the child printed just before closing
        // its windows; both are wall-clock ms on the same machine.
        const qint64 exitDelay = run.finishedAt - match.captured(1).toLongLong();
        qInfo("the process ended %lld ms after its window closed", exitDelay);
        QVERIFY2(exitDelay < 1000, qPrintable(QString::number(exitDelay) + " ms"));
    }
};

QTEST_GUILESS_MAIN(TestProgramExit)
#include "tst_programexit.moc"
