// The program's own start-up sequence with one scripted step once its event
// loop runs, chosen by KORRIVANTO_PROBE:
//   exitApp      the front end's exit button (cm.exitApp)
//   closeWindow  the driver closes the main window; the time is printed as
//                "closing the window at <ms since the epoch>"
#include "app/startup.h"
#include "bridge/contentmanager.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

void runProbe()
{
    const QByteArray mode = qgetenv("KORRIVANTO_PROBE");
    if (mode == "exitApp") {
        ContentManager::instance()->exitApp();
    } else if (mode == "closeWindow") {
        std::fprintf(stderr, "closing the window at %lld\n",
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
        for (QWindow *window : QGuiApplication::topLevelWindows())
            window->close();
    }
}

// Runs once the event loop turns, a little after start-up has finished.
void scheduleProbe()
{
    QTimer::singleShot(300, [] { runProbe(); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(scheduleProbe)

int main(int, char *argv[])
{
    int argc = 1; // any argument would start the service mode
    return Startup::run(argc, argv);
}
