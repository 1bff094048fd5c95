#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QVariant>
#include <functional>
#include <memory>

class PropertiesManager;
class ThreadWorker;
class WorkerPacing;

// Starts workers on threads of their own and wires their lifetime.
//
// Data workers (launch) serve one request each and end with it; while one runs,
// a second launch of the same request name is dropped, except for the names
// that may run several times at once. The list of running names lives in the
// properties manager and is only touched on the main thread.
//
// Endless workers (startPermanent) loop until the process ends or until
// stopPermanentWorkers(), which the start-up calls when the application quits.
class ThreadManager : public QObject
{
    Q_OBJECT
public:
    enum WorkerKind { CHECKLOGIN = 0, DATAONE = 1, DATATWO = 2 };
    Q_ENUM(WorkerKind)

    explicit ThreadManager(QObject *parent = nullptr);
    ~ThreadManager() override;

    // Kind CHECKLOGIN runs the start-up login check; it ends by itself.
    // Returns the worker's thread, which deletes itself when done.
    QThread *startWorker(int kind, PropertiesManager *pm);

    // Type 1 runs dataOneWorker, type 2 dataTwoWorker, for the form in `datas`.
    // Returns the worker's thread, or null when the request name is already running.
    QThread *launch(int type, PropertiesManager *pm, const QVariant &datas);

    // Names that are never deduplicated.
    static bool mayRunTwice(const QString &name);

    // The three endless workers: position reporting, notification polling and
    // login refresh.
    void startGps(PropertiesManager *pm);
    void startCheckNotif(PropertiesManager *pm);
    void startTokenForNotif(PropertiesManager *pm);

    // An endless job on a thread of its own, for example &ThreadWorker::checkNotif.
    // The job paces itself with worker->pause() and returns once it is false.
    using Job = std::function<void(ThreadWorker *)>;
    QThread *startPermanent(PropertiesManager *pm, const Job &job);
    // Wakes the endless workers' pauses, asks them to stop and waits at most
    // `waitMs` for them, serving their front-end calls meanwhile.
    void stopPermanentWorkers(int waitMs = 2000);
    WorkerPacing &pacing() { return *m_pacing; }

private:
    std::shared_ptr<WorkerPacing> m_pacing;
    QList<QPointer<QThread>> m_permanent;
    QPointer<QThread> m_byKind[3];
};
