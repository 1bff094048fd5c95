/*
 * Pauses are guarded by a mutex, and stop() cuts them short by setting a flag and waking every
 * waiting worker.
 */
#include "workers/workerpacing.h"

#include <QDeadlineTimer>

bool WorkerPacing::pause(int ms)
{
    QMutexLocker lock(&m_mutex);
    // The scale shrinks the wait: 500 ms at 0.01 waits 5 ms, with fractions truncated.
    QDeadlineTimer deadline(qint64(ms * m_scale));
    while (!m_stopping) {
        // A false result means the deadline passed, while an early wakeup without a stop goes back
        // to waiting until the same deadline.
        if (!m_wake.wait(&m_mutex, deadline))
            break;
    }
    return !m_stopping;
}

bool WorkerPacing::stopping() const
{
    QMutexLocker lock(&m_mutex);
    return m_stopping;
}

void WorkerPacing::stop()
{
    QMutexLocker lock(&m_mutex);
    m_stopping = true;
    m_wake.wakeAll();
}

void WorkerPacing::setTimeScale(double scale)
{
    QMutexLocker lock(&m_mutex);
    m_scale = scale;
}

double WorkerPacing::timeScale() const
{
    QMutexLocker lock(&m_mutex);
    return m_scale;
}
