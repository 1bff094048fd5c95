/*
 * Measures how long the real program takes from launch to the first frame of a page, and how much
 * resident memory it holds at that moment. initTestCase starts a dispatch server in a temporary
 * folder and exports its URL in an environment variable that every launched program inherits. Each
 * benchmark removes the settings file and then launches the program Runs times through startUntil,
 * which watches the merged output for the page-shown line and then kills the program; report sorts
 * the runs and publishes the median. The dashboard benchmark first signs in once within the test
 * process so that a token is stored before the launches.
 */
#include "frontendsession.h"

#include "core/settingsstore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

// Cold start of the real program, headless with the software scene graph: to
// the first frame of the login page, and with a stored login to the first
// frame of the dashboard. The program logs "page shown: <page>" on the first
// frame of each page.
class BenchColdStart : public QObject
{
    Q_OBJECT

    static constexpr int Runs = 5;
    QTemporaryDir m_folder;
    std::unique_ptr<DispatchServerProcess> m_server;

    // A value of -1 in either field means it was not measured: the page never appeared, or the
    // memory could not be read.
    struct Start
    {
        qint64 ms = -1;
        qint64 residentKb = -1;
    };

    // Reads the VmRSS line of the Linux /proc status file. For a line "VmRSS:   123456 kB", mid(6)
    // followed by trimming gives "123456 kB", and the first token is 123456. The result is -1 when
    // the file cannot be opened or has no such line.
    static qint64 residentKb(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
        }
        return -1;
    }

    // Starts the program and waits for the first frame of `page`.
    static Start startUntil(const QString &page)
    {
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        const QByteArray marker = "page shown: " + page.toUtf8();
        QByteArray log;
        Start result;
        QElapsedTimer clock;
        // The clock starts before the launch, so the time spent starting the process is counted.
        clock.start();
        program.start(QStringLiteral(KORRIVANTO_BINARY), QStringList());
        // waitForReadyRead returns false after 20 seconds of silence or when the process exits,
        // which ends the loop with ms still at -1.
        while (program.waitForReadyRead(20000)) {
            log += program.readAll();
            // The whole accumulated log is searched because the marker can be split across two
            // reads.
            if (log.contains(marker)) {
                result.ms = clock.elapsed();
                // The memory is read while the program is still running, right after the marker
                // appears.
                result.residentKb = residentKb(program.processId());
                break;
            }
        }
        // The program is killed rather than closed, and the next run launches a new process.
        program.kill();
        program.waitForFinished();
        if (result.ms < 0)
            qWarning("The program never showed %s:\n%s", qPrintable(page),
                     log.right(2000).constData());
        return result;
    }

    // `runs` is taken by value, so sorting it leaves the caller's vector unchanged. The median is
    // at index size/2, which is the third fastest of 5 runs and the upper middle one for an even
    // count; at least one run is required.
    static void report(const char *what, QVector<Start> runs)
    {
        std::sort(runs.begin(), runs.end(),
                  [](const Start &a, const Start &b) { return a.ms < b.ms; });
        const Start &median = runs.at(runs.size() / 2);
        qInfo("%s: median %lld ms (min %lld, max %lld) over %d starts; resident %lld MB at the "
              "median start",
              what, median.ms, runs.constFirst().ms, runs.constLast().ms, int(runs.size()),
              median.residentKb / 1024);
        QTest::setBenchmarkResult(median.ms, QTest::WalltimeMilliseconds);
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setApplicationName(QStringLiteral("Korrivanto"));
        QVERIFY(m_folder.isValid());
        m_server = std::make_unique<DispatchServerProcess>();
        QVERIFY(m_server->start(m_folder.path()));
        qputenv("KORRIVANTO_API_URL", m_server->url().toUtf8());
    }
    void cleanupTestCase() { m_server.reset(); }

    void toTheLoginPage()
    {
        // With the settings file removed there is no stored login, so the program opens on the
        // login page.
        QFile::remove(SettingsStore::filePath());
        QVector<Start> runs;
        for (int i = 0; i < Runs; ++i) {
            runs.append(startUntil(QStringLiteral("Login")));
            // Every run must both reach the page and report a memory value.
            QVERIFY(runs.constLast().ms > 0);
            QVERIFY(runs.constLast().residentKb > 0);
        }
        report("Cold start to the login page", runs);
    }

    void toTheDashboardWithAStoredLogin()
    {
        QFile::remove(SettingsStore::filePath());
        {
            // Sign in once through the login page to store a session.
            FrontEndSession session;
            QTRY_COMPARE(session.currentPage(), QStringLiteral("Login"));
            QVERIFY(QTest::qWaitForWindowExposed(session.window()));
            session.dismissLocationNotice();
            QVERIFY(session.click(QStringLiteral("myAccountButton")));
            QVERIFY(session.type(QStringLiteral("phoneInput"), QStringLiteral("0611223344")));
            QVERIFY(session.type(QStringLiteral("passwordInput"), QStringLiteral("demo-taxi")));
            QVERIFY(session.click(QStringLiteral("loginButton")));
            QTRY_COMPARE_WITH_TIMEOUT(session.currentPage(), QStringLiteral("Dashboard"), 15000);
        }
        // A stored token shows that the sign-in was saved, so the launches below start signed in.
        QVERIFY(!SettingsStore::value(SettingsKey::Token).isEmpty());
        QVector<Start> runs;
        for (int i = 0; i < Runs; ++i) {
            runs.append(startUntil(QStringLiteral("Dashboard")));
            // Only the time is checked here; the memory value is not.
            QVERIFY(runs.constLast().ms > 0);
        }
        report("Cold start to the dashboard with a stored login", runs);
    }
};

QTEST_MAIN(BenchColdStart)
#include "bench_coldstart.moc"
