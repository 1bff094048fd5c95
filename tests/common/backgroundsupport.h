#pragma once

#include "recordingfrontend.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>

// Gives the front end's properties that the workers read the values the
// front end starts with.
void seedStartingFrontEnd(const RecordingFrontEnd &frontEnd);

// Runs `job` on a thread of its own, as a worker does, and serves its blocking
// front-end calls on this thread until it returns.
template<typename T> T onWorkerThread(const std::function<T()> &job)
{
    T result{};
    std::unique_ptr<QThread> thread(QThread::create([&] { result = job(); }));
    thread->start();
    while (!thread->wait(1))
        QCoreApplication::processEvents();
    return result;
}

// Collects every log line written while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const;
    QString text() const { return lines().join(QLatin1Char('\n')); }
    int count(const QString &needle) const;
};
