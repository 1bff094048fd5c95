#include "core/qmlurlinterceptor.h"
#include "recordingcm.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The driver's working screens (dashboard, tiles, order lists) in the real
// main window with the real store; `cm` records what they ask for.
class Setup : public QObject
{
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        prepareFrontEndEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("cm"), &m_cm);
    }

private:
    RecordingCm m_cm;
};

QUICK_TEST_MAIN_WITH_SETUP(screens, Setup)

#include "tst_screens.moc"
