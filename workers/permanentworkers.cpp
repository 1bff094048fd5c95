#include "core/logging.h"
#include "workers/positionreport.h"
#include "workers/threadmanager.h"
#include "workers/threadworker.h"

#include <functional>

namespace {

// Runs `pass` until the worker is told to stop, pausing as long as each pass
// asks. A pass that throws is logged by the guard and followed at once by the
// next one.
void runEndless(ThreadWorker &worker, const std::function<int()> &pass)
{
    while (!worker.stopRequested()) {
        int waitMs = 0;
        ThreadWorker::guarded([&] { waitMs = pass(); });
        if (!worker.pause(waitMs))
            return;
    }
}

} // namespace

void ThreadWorker::gestureGps()
{
    qCDebug(lcWorkers) << "position worker started";
    PositionReport::Sender registry;
    runEndless(*this, [this, &registry] { return positionPass(registry); });
}

void ThreadWorker::getTokenForNotif()
{
    qCDebug(lcWorkers) << "login refresh worker started";
    runEndless(*this, [this] { return loginRefreshPass(); });
}

void ThreadWorker::checkNotif()
{
    qCDebug(lcWorkers) << "notification worker started";
    runEndless(*this, [this] { return notificationPass(); });
}

void ThreadManager::startGps(PropertiesManager *pm)
{
    startPermanent(pm, &ThreadWorker::gestureGps);
}

void ThreadManager::startCheckNotif(PropertiesManager *pm)
{
    startPermanent(pm, &ThreadWorker::checkNotif);
}

void ThreadManager::startTokenForNotif(PropertiesManager *pm)
{
    startPermanent(pm, &ThreadWorker::getTokenForNotif);
}
