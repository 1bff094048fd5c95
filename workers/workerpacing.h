#pragma once

#include <QMutex>
#include <QWaitCondition>

// Pauses of the endless workers, shared by the thread manager and its
// permanent workers. A pause ends early when the workers are told to stop, and
// tests shrink every pause with a time scale so no test waits out a real one.
class WorkerPacing
{
public:
    // Waits `ms` milliseconds (times the scale); false when the workers must stop.
    bool pause(int ms);
    bool stopping() const;
    void stop();

    void setTimeScale(double scale);
    double timeScale() const;

private:
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stopping = false;
    double m_scale = 1.0;
};
