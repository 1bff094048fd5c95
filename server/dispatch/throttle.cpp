/*
 * Keeps, per key, the times of recent failed logins under one mutex: fail records a time, waitFor
 * reports how long the key must still wait, and clear forgets the key. Each call first drops times
 * older than the window, so entries age out lazily.
 */
#include "throttle.h"

void LoginThrottle::expire(std::deque<qint64> &times, qint64 nowMs) const
{
    while (!times.empty() && nowMs - times.front() >= m_windowMs)
        times.pop_front();
}

qint64 LoginThrottle::waitFor(const QString &key, qint64 nowMs)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_failures.find(key);
    if (it == m_failures.end())
        return 0;
    expire(*it, nowMs);
    if (it->empty()) {
        m_failures.erase(it);
        return 0;
    }
    if (int(it->size()) < m_limit)
        return 0;
    // With limit 3 and a 60000 ms window, failures at 0, 10000 and 20000 with now at 30000 select
    // the time 0, and the wait is 60000 - (30000 - 0) = 30000 ms.
    return m_windowMs - (nowMs - (*it)[it->size() - size_t(m_limit)]);
}

void LoginThrottle::fail(const QString &key, qint64 nowMs)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Many keys tried once each: drop those whose failures have all expired.
    if (m_failures.size() > 10000) {
        for (auto it = m_failures.begin(); it != m_failures.end();) {
            expire(*it, nowMs);
            it = it->empty() ? m_failures.erase(it) : std::next(it);
        }
    }
    std::deque<qint64> &times = m_failures[key];
    expire(times, nowMs);
    times.push_back(nowMs);
    // Only the newest failures matter; an attacker cannot grow the list.
    while (int(times.size()) > m_limit)
        times.pop_front();
}

void LoginThrottle::clear(const QString &key)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_failures.remove(key);
}
