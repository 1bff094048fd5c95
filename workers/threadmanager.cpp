/*
 * Creates worker threads and ties their lifetimes to signals. Each start pairs a new QThread with
 * a new ThreadWorker moved onto it. One-shot workers end through finished(), then quit, then
 * deleteLater. Endless workers share one WorkerPacing and are tracked as QPointers, so
 * stopPermanentWorkers() can wake them, stop them and wait for them. launch() deduplicates by
 * request name through the properties manager's running list, appending the name here and pruning
 * it when the thread finishes.
 */
#include "workers/threadmanager.h"

#include "core/logging.h"
#include "core/propertiesmanager.h"
#include "workers/threadworker.h"
#include "workers/workerpacing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

ThreadManager::ThreadManager(QObject *parent)
    : QObject(parent), m_pacing(std::make_shared<WorkerPacing>())
{}

ThreadManager::~ThreadManager()
{
    // Stops endless workers still registered, with the default 2 s wait.
    if (!m_permanent.isEmpty())
        stopPermanentWorkers();
}

bool ThreadManager::mayRunTwice(const QString &name)
{
    return name == QLatin1String("set_status_driver") || name == QLatin1String("mapDrivers") ||
           name == QLatin1String("order");
}

QThread *ThreadManager::startWorker(int kind, PropertiesManager *pm)
{
    // Any other kind starts nothing and returns null.
    if (kind != CHECKLOGIN)
        return nullptr;
    auto *thread = new QThread;
    // Held as a QPointer, so the slot becomes null once the thread deletes itself.
    m_byKind[kind] = thread;
    auto *worker = new ThreadWorker;
    worker->setPropertiesManager(pm);
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &ThreadWorker::checkLogin);
    connect(worker, &ThreadWorker::finished, thread, &QThread::quit);
    connect(worker, &ThreadWorker::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    return thread;
}

QThread *ThreadManager::launch(int type, PropertiesManager *pm, const QVariant &datas)
{
    if (!pm || (type != DATAONE && type != DATATWO))
        return nullptr;
    // A form without "p" gives the empty name, which is deduplicated like any other.
    const QString name = datas.toMap().value(QStringLiteral("p")).toString();
    if (!mayRunTwice(name) && pm->runningActions().contains(name))
        return nullptr;

    auto *thread = new QThread;
    qCDebug(lcWorkers).noquote().nospace() << "ThreadManager launch: " << name;
    auto *worker = new ThreadWorker;
    pm->runningActions().append(name);
    worker->setPropertiesManager(pm);
    worker->setDatas(datas);
    worker->moveToThread(thread);

    if (type == DATAONE)
        connect(thread, &QThread::started, worker, qOverload<>(&ThreadWorker::dataOneWorker));
    else
        connect(thread, &QThread::started, worker, qOverload<>(&ThreadWorker::dataTwoWorker));
    // Runs on the main thread, where the list lives.
    connect(thread, &QThread::finished, pm, [pm, name] {
        qCDebug(lcWorkers).noquote().nospace() << "KILLED:" << name;
        // removeAll drops every copy of the name; names that may run twice are never checked
        // against the list, so only deduplicated names depend on it.
        pm->runningActions().removeAll(name);
    });
    connect(worker, &ThreadWorker::finished, thread, &QThread::quit);
    connect(worker, &ThreadWorker::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    return thread;
}

QThread *ThreadManager::startPermanent(PropertiesManager *pm, const Job &job)
{
    auto *thread = new QThread;
    auto *worker = new ThreadWorker;
    worker->setPropertiesManager(pm);
    worker->setPacing(m_pacing);
    worker->moveToThread(thread);
    // The job runs inside the started slot and blocks the thread's event loop until it returns, so
    // quit() takes effect only afterwards.
    connect(thread, &QThread::started, worker, [worker, job] { job(worker); });
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_permanent.append(thread);
    thread->start(QThread::InheritPriority);
    return thread;
}

void ThreadManager::stopPermanentWorkers(int waitMs)
{
    // Wakes the pauses first so the jobs see the stop request instead of sleeping through it.
    m_pacing->stop();
    for (const QPointer<QThread> &thread : qAsConst(m_permanent)) {
        if (thread) {
            thread->requestInterruption();
            thread->quit();
        }
    }
    // The workers may be inside a blocking call to the main thread: keep serving it.
    const QDeadlineTimer deadline(waitMs);
    for (const QPointer<QThread> &thread : qAsConst(m_permanent)) {
        while (thread && !thread->wait(10) && !deadline.hasExpired())
            QCoreApplication::processEvents();
    }
    m_permanent.clear();
}
