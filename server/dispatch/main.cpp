// korrivanto-dispatch: the local stand-in for the dispatch network's API
// server. See docs/server.md.
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include "database.h"
#include "dispatchserver.h"
#include "schema.h"
#include "seed.h"
#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <cstdio>

namespace {

// Set only while run() is active, so a signal before or after it does nothing.
DispatchServer *runningServer = nullptr;

// Runs inside a signal handler, so it only calls stop.
void onSignal(int)
{
    if (runningServer)
        runningServer->stop();
}

// Follows the XDG base-directory rule: XDG_DATA_HOME, or ~/.local/share when it is unset or empty.
QString defaultDatabase()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/korrivanto/dispatch.sqlite");
}

// Help goes to stdout with status 0 and errors to stderr; the code is returned so callers can
// return it or pass it to exit.
int usage(int code)
{
    std::fprintf(
        code ? stderr : stdout,
        "usage: korrivanto-dispatch [--host 127.0.0.1] [--port 8765|0] [--db FILE] [--reset]\n"
        "                           [--uploads DIR] [--token-lifetime SECONDS]\n"
        "                           [--header-timeout-ms 10000] [--body-timeout-ms 30000]\n"
        "                           [--connections-per-address 64] [--http-threads 4]\n"
        "                           [--login-attempts 10] [--login-window SECONDS]\n"
        "The shared secret comes from KORRIVANTO_DISPATCH_SECRET (default: the app's).\n");
    return code;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef __linux__
    // A stand-in service never outlives whoever started it (./run, a test):
    // a test that crashes leaves no server behind to hold its output open.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    QString host = QStringLiteral("127.0.0.1");
    int port = 8765;
    QString dbPath = defaultDatabase();
    QString uploads;
    bool reset = false;
    ServerConfig config;
    // The environment variable overrides the built-in default.
    config.secret =
        qEnvironmentVariable("KORRIVANTO_DISPATCH_SECRET", QStringLiteral("rtwm4EEB4AM5QPJ2MQI"));

    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Takes the option's value; a trailing option with no value exits with status 2.
        const auto next = [&]() -> QString {
            if (i + 1 >= argc)
                std::exit(usage(2));
            return QString::fromLocal8Bit(argv[++i]);
        };
        bool ok = true;
        if (arg == QLatin1String("--host"))
            host = next();
        else if (arg == QLatin1String("--port"))
            port = next().toInt(&ok);
        else if (arg == QLatin1String("--db"))
            dbPath = next();
        else if (arg == QLatin1String("--uploads"))
            uploads = next();
        else if (arg == QLatin1String("--reset"))
            reset = true;
        else if (arg == QLatin1String("--token-lifetime"))
            config.tokenLifetime = next().toLongLong(&ok);
        else if (arg == QLatin1String("--header-timeout-ms"))
            config.headerTimeoutMs = next().toInt(&ok);
        else if (arg == QLatin1String("--body-timeout-ms"))
            config.bodyTimeoutMs = next().toInt(&ok);
        else if (arg == QLatin1String("--connections-per-address"))
            config.connectionsPerAddress = next().toInt(&ok);
        else if (arg == QLatin1String("--http-threads"))
            config.httpThreads = next().toInt(&ok);
        else if (arg == QLatin1String("--login-attempts"))
            config.loginAttempts = next().toInt(&ok);
        else if (arg == QLatin1String("--login-window"))
            config.loginWindow = next().toInt(&ok);
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return usage(0);
        else
            return usage(2);
        // Rechecks every setting after each option. Port 0 is allowed, so the kernel picks a port;
        // the thread count must be 1–64.
        if (!ok || port < 0 || port > 65535 || config.tokenLifetime <= 0 ||
            config.headerTimeoutMs <= 0 || config.bodyTimeoutMs <= 0 ||
            config.connectionsPerAddress <= 0 || config.httpThreads <= 0 ||
            config.httpThreads > 64 || config.loginAttempts <= 0 || config.loginWindow <= 0)
            return usage(2);
    }

    const QFileInfo dbFile(dbPath);
    QDir().mkpath(dbFile.absolutePath());
    if (reset) {
        // SQLite's WAL and shared-memory side files go too, so a new database never picks up an
        // old journal.
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(dbFile.absoluteFilePath() + QLatin1String(suffix));
    }
    // Without --uploads, pictures go in an uploads folder next to the database file.
    config.uploadDir =
        uploads.isEmpty() ? dbFile.absolutePath() + QStringLiteral("/uploads") : uploads;
    QDir().mkpath(config.uploadDir);
    if (reset) {
        // Pictures of the old data; only the server's own generated names.
        QDir pictures(config.uploadDir);
        // Only names of 32 lowercase hex digits plus .png are removed, so other files in a
        // user-given folder stay.
        const QRegularExpression generated(QStringLiteral("^[0-9a-f]{32}\\.png$"));
        for (const QString &name : pictures.entryList(QDir::Files))
            if (generated.match(name).hasMatch())
                pictures.remove(name);
    }

    Database db(dbFile.absoluteFilePath());
    try {
        // Seeds only when Schema::create returns true; an exception from either step ends the
        // program with status 1.
        if (Schema::create(db)) {
            Seed::fill(db);
            std::printf("Seeded the demo data in %s\n", qPrintable(dbFile.absoluteFilePath()));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korrivanto-dispatch: cannot prepare %s: %s\n",
                     qPrintable(dbFile.absoluteFilePath()), e.what());
        return 1;
    }

    DispatchServer server(db, config);
    const int bound = server.bind(host, port);
    // A bound port of 0 is treated as a failure, the same as -1.
    if (bound <= 0) {
        std::fprintf(stderr, "korrivanto-dispatch: cannot listen on %s:%d\n", qPrintable(host),
                     port);
        return 1;
    }
    // Links in answers (pictures, recordings, card pages) point back here.
    const QString hostPart =
        host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
    // Uses the bound port, so with --port 0 the links carry the port the kernel picked.
    server.setPublicUrl(QStringLiteral("http://%1:%2").arg(hostPart).arg(bound));

    std::printf("%s", qPrintable(Seed::credentialsText()));
    std::printf("korrivanto-dispatch listening on http://%s:%d\n", qPrintable(hostPart), bound);
    // The flush lets a parent reading stdout through a pipe see the listening line before run
    // blocks.
    std::fflush(stdout);

    runningServer = &server;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    server.run();
    runningServer = nullptr;
    return 0;
}
