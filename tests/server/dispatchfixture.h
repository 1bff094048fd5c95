/*
 * Starts the dispatch server as a child process on port 0 with its database in a temporary
 * directory, and reads its base URL from the "listening on" line of its output. It offers blocking
 * HTTP helpers that post forms the way the client does, and direct SQLite access to the same
 * database file. post, get and login build their URLs from the captured base URL, so they need
 * start() to have succeeded. The log file is appended to and read from an offset taken at start,
 * so after restart() the log holds only the new run while the database is kept. DemoAccount and
 * AnswerFields hold the demo account strings and accessors for the answer members.
 */
#pragma once

#include "korrivantoversion.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

// Runs korrivanto-dispatch on a free loopback port with a database of its
// own, and talks to it over HTTP the way the program does.
class DispatchServerProcess
{
public:
    // Appended as the last form field by post() and by the benchmark's form(). Callers of post()
    // may pass another value to test a wrong one.
    static constexpr char Secret[] = "rtwm4EEB4AM5QPJ2MQI";

    // The directory holds the database and the log, so both are deleted with the fixture.
    DispatchServerProcess() { m_dir.setAutoRemove(true); }
    // The server is stopped before the temporary directory is removed, since stop() runs in the
    // destructor body before the members are destroyed.
    ~DispatchServerProcess() { stop(); }

    QString databasePath() const { return m_dir.filePath(QStringLiteral("dispatch.sqlite")); }
    QString baseUrl() const { return m_baseUrl; }
    QString output() const { return m_output; }

    // With unreadPipe, the server's output goes to a pipe that this side only
    // reads for the start line, as a careless parent process would.
    bool start(const QStringList &extra = {}, bool unreadPipe = false)
    {
        m_process.setProgram(QStringLiteral(KORRIVANTO_DISPATCH));
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                           QStringLiteral("--db"), databasePath()} +
                               extra);
        // The log goes to a file: a pipe nobody reads would stall the server.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // Appending keeps earlier runs in the same file, and m_logOffset, taken just below,
        // selects this run. An empty file name leaves the output on the process pipe.
        m_process.setStandardOutputFile(unreadPipe ? QString() : logPath(), QIODevice::Append);
        // A missing file reports size 0, so the first run reads from the start.
        m_logOffset = QFileInfo(logPath()).size();
        m_unreadPipe = unreadPipe;
        m_output.clear();
        m_baseUrl.clear();
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        static const QRegularExpression listening(
            QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        QElapsedTimer timer;
        timer.start();
        // Polls for up to 15 s. waitForFinished(100) acts as a 100 ms sleep that returns early if
        // the server exits.
        while (timer.elapsed() < 15000) {
            m_process.waitForFinished(100);
            if (m_unreadPipe)
                m_output += QString::fromUtf8(m_process.readAll());
            else
                readLog();
            const auto match = listening.match(m_output);
            if (match.hasMatch()) {
                // The captured URL includes the port the server actually bound, which is why port
                // 0 can be passed.
                m_baseUrl = match.captured(1);
                return true;
            }
            // A server that exited without printing the start line fails at once instead of
            // waiting out the timeout.
            if (m_process.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // A polite termination first, with 5 s to exit, then a kill and a further 2 s wait.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
        // Read after the process is gone, so output() and log() include its last lines.
        readLog();
    }

    // The database path is unchanged, so the restarted server sees the data of the previous run.
    bool restart()
    {
        stop();
        return start();
    }

    // The whole log so far (one line per request).
    QString log()
    {
        readLog();
        return m_output;
    }

    // Each key and value is percent-encoded and the pairs are joined with '&'. For example, (p,
    // login_driver) and (phone, "06 11") give "p=login_driver&phone=06%2011".
    static QByteArray encode(const QList<QPair<QString, QString>> &fields)
    {
        QByteArray body;
        for (const auto &f : fields) {
            if (!body.isEmpty())
                body += '&';
            body += QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
        }
        return body;
    }

    // Posts a form (with "source" and "secret" added last, as the client
    // does) and returns the answer object; an empty object when the body is
    // not one.
    QJsonObject post(const QVariantMap &form, const QString &token = QString(),
                     bool customer = false, const QString &secret = QLatin1String(Secret))
    {
        // A QVariantMap iterates in key order, so the form fields are sent sorted by name, before
        // source and secret.
        QList<QPair<QString, QString>> fields;
        for (auto it = form.begin(); it != form.end(); ++it)
            fields.append({it.key(), it.value().toString()});
        fields.append({QStringLiteral("source"), QStringLiteral("app")});
        fields.append({QStringLiteral("secret"), secret});
        return postRaw(encode(fields), token, customer).second;
    }

    // Returns the HTTP status with the parsed body. The status is 0 when the reply carries none,
    // as after a failed connection or a timeout.
    QPair<int, QJsonObject> postRaw(const QByteArray &body, const QString &token = QString(),
                                    bool customer = false)
    {
        // A manager per call keeps requests independent. The reply is deleted below, before the
        // manager goes out of scope.
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(
            m_baseUrl + (customer ? QStringLiteral("/index_users.php") : QStringLiteral("/"))));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        request.setRawHeader("Authorization", token.toUtf8());
        request.setRawHeader("AppVersion", KORRIVANTO_VERSION);
        QNetworkReply *reply = manager.post(request, body);
        const QByteArray answer = wait(reply);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        delete reply;
        return {status, QJsonDocument::fromJson(answer).object()};
    }

    // A path is appended to the base URL, while anything starting with "http" is used as a full
    // URL.
    QPair<int, QByteArray> get(const QString &pathOrUrl)
    {
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(
            QUrl(pathOrUrl.startsWith(QLatin1String("http")) ? pathOrUrl : m_baseUrl + pathOrUrl)));
        const QByteArray body = wait(reply);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        delete reply;
        return {status, body};
    }

    // Signs in and returns the session token.
    QString login(const QString &phone, const QString &password, bool customer = false)
    {
        // Posted with no token, on the customer or the driver endpoint.
        const QJsonObject answer =
            post({{QStringLiteral("p"),
                   customer ? QStringLiteral("login_user") : QStringLiteral("login_driver")},
                  {QStringLiteral("phone"), phone},
                  {QStringLiteral("password"), password}},
                 QString(), customer);
        // Returns an empty string when the answer has no token.
        return answer.value(QLatin1String("token")).toString();
    }

    // Reads the server's database directly: server-side evidence for tests.
    QVariant query(const QString &sql, const QVariantList &params = {})
    {
        // Returns the first column of the first row, or an invalid QVariant when the statement
        // fails or returns no rows.
        QVariant result;
        runSql(sql, params, [&result](QSqlQuery &q) {
            if (q.next())
                result = q.value(0);
        });
        return result;
    }

    // Passes an empty function, so runSql reads no results.
    bool exec(const QString &sql, const QVariantList &params = {})
    {
        return runSql(sql, params, {});
    }

    // Runs one statement on the server's database; `read` sees it once it ran.
    bool runSql(const QString &sql, const QVariantList &params,
                const std::function<void(QSqlQuery &)> &read)
    {
        bool ok = false;
        {
            // A connection named "evidence" is opened fresh on each call, to the same file the
            // server uses.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("evidence"));
            db.setDatabaseName(databasePath());
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant &p : params)
                    q.addBindValue(p);
                ok = q.exec();
                if (ok && read)
                    read(q);
            }
            // The QSqlQuery and QSqlDatabase handles go out of scope with this block, so
            // removeDatabase below finds the connection unused.
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("evidence"));
        return ok;
    }

private:
    QString logPath() const { return m_dir.filePath(QStringLiteral("dispatch.log")); }

    // This run's part of the log file.
    void readLog()
    {
        if (m_unreadPipe)
            return;
        QFile file(logPath());
        // If the file is missing or shorter than the offset, m_output keeps its previous text.
        // Otherwise it is replaced by everything this run has logged.
        if (file.open(QIODevice::ReadOnly) && file.seek(m_logOffset))
            m_output = QString::fromUtf8(file.readAll());
    }

    // Spins a local event loop until the reply finishes or 20 s pass. On timeout it returns
    // whatever has been read so far, often nothing.
    static QByteArray wait(QNetworkReply *reply)
    {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        // A reply that has already finished is read directly, since its finished signal will not
        // be emitted again for the loop to catch.
        if (!reply->isFinished())
            loop.exec();
        return reply->readAll();
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_baseUrl;
    QString m_output;
    qint64 m_logOffset = 0;
    bool m_unreadPipe = false;
};

namespace DemoAccount {
// Phone numbers and passwords of the demo driver and customer accounts, which login() and the
// benchmark sign in with.
inline const QString DriverPhone = QStringLiteral("0611223344");
inline const QString DriverPassword = QStringLiteral("demo-taxi");
inline const QString CustomerPhone = QStringLiteral("0655443322");
inline const QString CustomerPassword = QStringLiteral("demo-client");
} // namespace DemoAccount

// The members of an answer the tests read.
namespace AnswerFields {
// Returns an empty string when the key is missing or its value is not a string.
inline QString text(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}
// Returns an empty array when "data" is missing or not an array, as with a failed answer.
inline QJsonArray rows(const QJsonObject &answer)
{
    return answer.value(QLatin1String("data")).toArray();
}
// Returns an empty object when "data" is missing or not an object.
inline QJsonObject record(const QJsonObject &answer)
{
    return answer.value(QLatin1String("data")).toObject();
}
} // namespace AnswerFields
