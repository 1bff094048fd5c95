/*
 * Logs application state changes and mirrors them to the front end. Suspension records the time
 * from the clock. Activation marks the front end as foreground and, after more than
 * ReloadAfterSeconds away, stops talk and reloads the current page. init must run before any state
 * change, since the clock is empty until then.
 */
#include "core/applicationdelegate.h"

#include "core/frontend.h"
#include "core/logging.h"

#include <QDateTime>
#include <QMetaEnum>

applicationdelegate::applicationdelegate(QObject *parent) : QObject(parent) {}

void applicationdelegate::init(QObject *mainWindow, QObject *mainData,
                               PropertiesManager *properties, Clock clock)
{
    m_mainWindow = mainWindow;
    m_mainData = mainData;
    m_properties = properties;
    // A caller may pass its own clock; an empty one falls back to wall-clock seconds.
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentSecsSinceEpoch(); };
    // Measures from init, so an activation with no suspension before it counts the time since
    // init.
    m_lastSeen = m_clock();
}

void applicationdelegate::onApplicationStateChanged(Qt::ApplicationState applicationState)
{
    qCDebug(lcCore).noquote() << "S T A T E changed into: "
                              << QMetaEnum::fromType<Qt::ApplicationState>().valueToKey(
                                     applicationState);
    switch (applicationState) {
    case Qt::ApplicationSuspended:
        m_lastSeen = m_clock();
        FrontEnd::setProperty(m_mainData, Prop::forground, false);
        break;
    case Qt::ApplicationActive: {
        FrontEnd::setProperty(m_mainData, Prop::forground, true);
        // m_lastSeen moves only on suspension. For example, suspended at 1000 and active at 1121
        // gives 121, which reloads, while active at 1120 does not.
        const qint64 absence = m_clock() - m_lastSeen;
        qCDebug(lcCore).noquote() << "LASTSEEN:" + QString::number(absence);
        if (absence > ReloadAfterSeconds) {
            // Talk is stopped before the page reloads.
            FrontEnd::call(m_mainData, Fn::forceStopTalk);
            FrontEnd::call(m_mainData, Fn::reloadCurrentPage);
        }
        break;
    }
    default:
        break;
    }
}

void applicationdelegate::onAboutToQuit()
{
    qCDebug(lcCore) << "On About to Q U I T Signal received";
}
