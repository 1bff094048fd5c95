// The program's own start-up sequence with one scripted step once its event
// loop runs, chosen by KORRIVANTO_PROBE:
//   exitApp      the front end's exit button (cm.exitApp)
//   closeWindow  the driver closes the main window; the time is printed as
//                "closing the window at <ms since the epoch>"
//   exitAppBusy  a driver session whose login refresh is in a request: once
//                "exit" arrives on the standard input, cm.exitApp() with a
//                timer armed that reports any turn of the event loop after it
#include "app/startup.h"
#include "bridge/contentmanager.h"
#include "core/frontend.h"
#include "core/propertiesmanager.h"
#include "core/settingsstore.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

// Signed in as far as the login refresh worker looks: its next pass sends
// the session refresh, which the test's server never answers.
void startBusySession()
{
    SettingsStore::setValue(SettingsKey::Token, QStringLiteral("probe-token"));
    SettingsStore::setValue(SettingsKey::DriverId, QStringLiteral("7"));
    SettingsStore::setValue(SettingsKey::Group, QStringLiteral("3"));
    QObject *mainData = ContentManager::instance()->propertiesManager()->mainData();
    FrontEnd::setProperty(mainData, Prop::driver_id, QStringLiteral("7"));
    FrontEnd::setProperty(mainData, Prop::connected, true);
    FrontEnd::setProperty(mainData, Prop::forground, true);

    auto *input = new QSocketNotifier(0, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, [input] {
        input->setEnabled(false);
        auto *reentry = new QTimer(qApp);
        QObject::connect(reentry, &QTimer::timeout, [] {
            std::fprintf(stderr, "the event loop turned after exitApp\n");
            std::fflush(stderr);
        });
        reentry->start(0);
        ContentManager::instance()->exitApp();
    });
}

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
    } else if (mode == "exitAppBusy") {
        startBusySession();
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
