#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <mutex>
#include <stdexcept>

struct sqlite3;

// A database failure inside a handler: the dispatcher turns it into an error
// answer and the write transaction around it is rolled back.
class DbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The server's SQLite database. Every thread gets its own connection (the
// HTTP server answers on a pool of threads); readers run side by side in WAL
// mode, and every write goes through write(), which holds one process-wide
// lock around an immediate transaction, so writers queue here instead of
// meeting "database is locked".
class Database
{
public:
    explicit Database(QString path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return m_path; }

    // Rows as JSON objects keyed by column name. Every value is text (the
    // front end parses numbers itself); NULL reads as "".
    QJsonArray rows(const QString &sql, const QVariantList &params = {}) const;
    QJsonObject row(const QString &sql, const QVariantList &params = {}) const;
    QString value(const QString &sql, const QVariantList &params = {}) const;
    qint64 number(const QString &sql, const QVariantList &params = {}) const;

    // Runs one statement; returns the last inserted row id. Writes must run
    // inside write().
    qint64 exec(const QString &sql, const QVariantList &params = {}) const;
    int changes() const;

    template<typename F> auto write(F &&fn) const -> decltype(fn())
    {
        std::lock_guard<std::mutex> lock(m_writeLock);
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                exec(QStringLiteral("COMMIT"));
            } else {
                auto result = fn();
                exec(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    sqlite3 *connection() const;
    void rollback() const;

    QString m_path;
    quint64 m_id;
    mutable std::mutex m_writeLock;
};
