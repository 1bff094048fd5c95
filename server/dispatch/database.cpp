/*
 * Wraps SQLite so that each thread opens its own connection per Database object, keyed by a
 * process-unique id, and caches that connection's prepared statements by their SQL text. A
 * thread_local map owns the connections and finalises them when the thread ends, while a
 * Database's destructor closes only the calling thread's connection. Each query gets the
 * connection, prepares into a Statement whose destructor resets and unbinds the cached handle,
 * then steps it. Result values come back as text.
 */
#include "database.h"

#include <sqlite3.h>

#include <QHash>

#include <atomic>
#include <memory>
#include <unordered_map>

namespace {

// Ids are never reused, so a map entry always belongs to one Database object.
std::atomic<quint64> nextDatabaseId{1};

// One connection per thread and database, with its prepared statements;
// closed when the thread ends.
struct Connection
{
    sqlite3 *db = nullptr;
    QHash<QString, sqlite3_stmt *> statements;
};
struct ThreadConnections
{
    // Keyed by Database::m_id.
    std::unordered_map<quint64, Connection> byDatabase;
    ~ThreadConnections()
    {
        for (auto &entry : byDatabase) {
            for (sqlite3_stmt *st : qAsConst(entry.second.statements))
                sqlite3_finalize(st);
            sqlite3_close_v2(entry.second.db);
        }
    }
};
// Each thread has its own map, so no lock guards it; its destructor runs when the thread exits.
thread_local ThreadConnections threadConnections;

// A cached statement, reset and unbound when the caller is done with it.
struct Statement
{
    sqlite3_stmt *handle = nullptr;
    // Returns the cached handle to a fresh state for the next use of the same SQL; it also runs
    // when fail() throws.
    ~Statement()
    {
        if (handle) {
            sqlite3_reset(handle);
            sqlite3_clear_bindings(handle);
        }
    }
};

Connection *connectionOf(sqlite3 *db)
{
    // Linear scan by handle over this thread's connections, one per Database used on the thread.
    for (auto &entry : threadConnections.byDatabase)
        if (entry.second.db == db)
            return &entry.second;
    return nullptr;
}

[[noreturn]] void fail(sqlite3 *db, const char *what)
{
    throw DbError(std::string(what) + ": " + sqlite3_errmsg(db));
}

void prepare(sqlite3 *db, const QString &sql, const QVariantList &params, Statement &st)
{
    Connection *connection = connectionOf(db);
    // Statements stay cached for the life of the connection, prepared with
    // SQLITE_PREPARE_PERSISTENT; a miss prepares and stores one.
    sqlite3_stmt *cached = connection ? connection->statements.value(sql) : nullptr;
    if (!cached) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                               &cached, nullptr) != SQLITE_OK)
            fail(db, "prepare");
        if (connection)
            connection->statements.insert(sql, cached);
    }
    st.handle = cached;
    // SQLite parameters are numbered from 1, so params[0] binds ?1.
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        int rc;
        // A null QString binds as empty text, not NULL; any other null QVariant binds NULL.
        if (v.isNull() && v.userType() != QMetaType::QString) {
            rc = sqlite3_bind_null(st.handle, i + 1);
        } else {
            switch (v.userType()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(st.handle, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(st.handle, i + 1, v.toDouble());
                break;
            default: {
                // QString and every other type bind as UTF-8 text; SQLITE_TRANSIENT makes SQLite
                // copy the bytes, which die at the end of this block.
                const QByteArray bytes = v.toString().toUtf8();
                rc = sqlite3_bind_text(st.handle, i + 1, bytes.constData(), int(bytes.size()),
                                       SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(db, "bind");
    }
}

QString columnText(sqlite3_stmt *st, int col)
{
    if (sqlite3_column_type(st, col) == SQLITE_NULL)
        return QString();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, col));
    // The length comes from sqlite3_column_bytes, so the text is not cut at an embedded NUL.
    return QString::fromUtf8(text, sqlite3_column_bytes(st, col));
}

} // namespace

Database::Database(QString path) : m_path(std::move(path)), m_id(nextDatabaseId++) {}

Database::~Database()
{
    // Only this thread's connection is closed here; connections opened by other threads stay in
    // their own maps until those threads end.
    auto found = threadConnections.byDatabase.find(m_id);
    if (found != threadConnections.byDatabase.end()) {
        for (sqlite3_stmt *st : qAsConst(found->second.statements))
            sqlite3_finalize(st);
        sqlite3_close_v2(found->second.db);
        threadConnections.byDatabase.erase(found);
    }
}

sqlite3 *Database::connection() const
{
    auto found = threadConnections.byDatabase.find(m_id);
    if (found != threadConnections.byDatabase.end())
        return found->second.db;
    sqlite3 *db = nullptr;
    const QByteArray file = m_path.toUtf8();
    // NOMUTEX is enough because a connection is only ever used by the thread that opened it.
    if (sqlite3_open_v2(file.constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // On failure SQLite may still hand back a handle that carries the message and must be
        // closed; a null handle means allocation failed.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw DbError("open " + file.toStdString() + ": " + message);
    }
    // Checkpoints and schema reads may still wait briefly for another
    // connection; writers themselves are serialised by write().
    sqlite3_busy_timeout(db, 10000);
    // Runs once per new connection: WAL lets readers run alongside the writer, and foreign_keys
    // must be set on each connection.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;",
                 nullptr, nullptr, nullptr);
    threadConnections.byDatabase.emplace(m_id, Connection{db, {}});
    return db;
}

QJsonArray Database::rows(const QString &sql, const QVariantList &params) const
{
    sqlite3 *db = connection();
    Statement st;
    prepare(db, sql, params, st);
    QJsonArray result;
    const int columns = sqlite3_column_count(st.handle);
    int rc;
    // Each row becomes an object keyed by column name, every value as text.
    while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW) {
        QJsonObject object;
        for (int c = 0; c < columns; ++c)
            object.insert(QString::fromUtf8(sqlite3_column_name(st.handle, c)),
                          columnText(st.handle, c));
        result.append(object);
    }
    // A step error throws DbError; the Statement destructor still resets the handle.
    if (rc != SQLITE_DONE)
        fail(db, "step");
    return result;
}

QJsonObject Database::row(const QString &sql, const QVariantList &params) const
{
    const QJsonArray all = rows(sql, params);
    // Reads every matching row and keeps the first; an empty object means no row matched.
    return all.isEmpty() ? QJsonObject() : all.first().toObject();
}

QString Database::value(const QString &sql, const QVariantList &params) const
{
    sqlite3 *db = connection();
    Statement st;
    prepare(db, sql, params, st);
    const int rc = sqlite3_step(st.handle);
    if (rc == SQLITE_ROW)
        return columnText(st.handle, 0);
    if (rc != SQLITE_DONE)
        fail(db, "step");
    return QString();
}

qint64 Database::number(const QString &sql, const QVariantList &params) const
{
    // No row, NULL or non-numeric text all give 0.
    return value(sql, params).toLongLong();
}

qint64 Database::exec(const QString &sql, const QVariantList &params) const
{
    sqlite3 *db = connection();
    Statement st;
    prepare(db, sql, params, st);
    int rc;
    // Any rows the statement returns are stepped through and discarded.
    while ((rc = sqlite3_step(st.handle)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(db, "exec");
    // This is the connection's last inserted rowid, so it reflects this statement only when the
    // statement was an INSERT.
    return sqlite3_last_insert_rowid(db);
}

int Database::changes() const
{
    // Counts rows changed by the most recent statement on this thread's connection.
    return sqlite3_changes(connection());
}

void Database::rollback() const
{
    // The result is not checked; write() calls this before rethrowing the exception it caught.
    sqlite3_exec(connection(), "ROLLBACK", nullptr, nullptr, nullptr);
}
