#include "core/qmlurlinterceptor.h"
#include "recordingcm.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The front end's windows, pages and controls, against the compiled documents
// and a recording `cm`. A probe page (probe.qrc) stands among the pages to
// observe what the window calls on a page.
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

QUICK_TEST_MAIN_WITH_SETUP(frontend, Setup)

#include "tst_frontend.moc"
