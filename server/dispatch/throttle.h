#pragma once

#include <QHash>
#include <QString>

#include <deque>
#include <mutex>

// Wrong passwords per key (a phone number, an address) within a sliding
// window: once `limit` failures fall inside it, the key is refused until
// the oldest of them leaves the window.
class LoginThrottle
{
public:
    LoginThrottle(int limit, qint64 windowMs) : m_limit(limit), m_windowMs(windowMs) {}

    // 0 when the key may try now, else the milliseconds to wait.
    qint64 waitFor(const QString &key, qint64 nowMs);
    void fail(const QString &key, qint64 nowMs);
    void clear(const QString &key);

private:
    void expire(std::deque<qint64> &times, qint64 nowMs) const;

    const int m_limit;
    const qint64 m_windowMs;
    std::mutex m_lock;
    QHash<QString, std::deque<qint64>> m_failures;
};
