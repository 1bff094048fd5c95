#include "core/qmlurlinterceptor.h"
#include "recordingcm.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The store's tests run against the compiled front end with a recording
// stand-in for `cm`.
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

QUICK_TEST_MAIN_WITH_SETUP(qmldata, Setup)

#include "tst_qmldata.moc"
