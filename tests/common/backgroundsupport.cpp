/*
 * Seeds a recording front end with the starting values of its window and data properties, and
 * captures Qt log messages process-wide while a LogCapture lives. Captured lines go into one
 * mutex-guarded list shared by every LogCapture, so creating a capture clears what an earlier one
 * gathered. Each message is still passed on to whichever handler was installed before.
 */
#include "backgroundsupport.h"

#include <QMessageLogContext>
#include <QMutex>

namespace {

QMutex logMutex;
QStringList logLines;
QtMessageHandler previousHandler = nullptr;

// Runs on whichever thread logs. It appends under the mutex and releases it before forwarding, so
// the previous handler runs unlocked.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&logMutex);
        logLines << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void seedStartingFrontEnd(const RecordingFrontEnd &frontEnd)
{
    const QVariantMap window{
        {"currentPage", "Dashboard"}, {"startPage", "SplashScreen"}, {"tokenNotification", ""}};
    const QVariantMap data{{"forground", true}, {"connected", false}, {"driver_id", ""},
                           {"user_id", ""},     {"group", ""},        {"canReload", true},
                           {"taxi_id", ""},     {"api_url", ""},      {"api_key", ""}};
    for (auto it = window.begin(); it != window.end(); ++it)
        RecordingFrontEnd::seed(frontEnd.mainWindow(), it.key(), it.value());
    for (auto it = data.begin(); it != data.end(); ++it)
        RecordingFrontEnd::seed(frontEnd.mainData(), it.key(), it.value());
}

LogCapture::LogCapture()
{
    QMutexLocker lock(&logMutex);
    logLines.clear();
    // The returned handler is kept so that captureMessage can forward to it and the destructor can
    // restore it.
    previousHandler = qInstallMessageHandler(captureMessage);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previousHandler);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&logMutex);
    return logLines;
}

int LogCapture::count(const QString &needle) const
{
    int n = 0;
    // lines() copies the list under the lock, so counting works on a snapshot.
    for (const QString &line : lines())
        n += line.contains(needle) ? 1 : 0;
    return n;
}
