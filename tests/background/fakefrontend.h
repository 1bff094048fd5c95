#pragma once

#include "core/propertiesmanager.h"

#include <QCoreApplication>
#include <QMutex>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <functional>
#include <memory>

// A stand-in for the front end's two objects, written in QML like the real
// ones so native calls reach them exactly as they reach the front end: every
// function the channel may call records "name(arg, …)" in one list shared by
// both objects, in call order.
class FakeFrontEnd : public QObject
{
    Q_OBJECT
public:
    FakeFrontEnd();
    ~FakeFrontEnd() override;

    QObject *mainWindow() const { return m_window.get(); }
    QObject *mainData() const { return m_data.get(); }
    PropertiesManager *properties() const { return m_properties.get(); }

    QStringList calls() const;
    QStringList callsTo(const QString &function) const; // "name(args)" entries of one function
    void clearCalls();

    Q_INVOKABLE void record(const QString &entry);

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_window;
    std::unique_ptr<QObject> m_data;
    std::unique_ptr<PropertiesManager> m_properties;
    mutable QMutex m_mutex;
    QStringList m_calls;
};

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
