#include "core/qmlurlinterceptor.h"
#include "korrivantoversion.h"
#include "recordedanswers.h"
#include "recordingcm.h"
#include "shareutils.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The one set-up of the Qt Quick tests (korrivanto_add_quick_test): the
// program's registrations and engine preparation, the recording `cm`, the
// recorded server answers (`recordedAnswers`), the program's version, and the
// shared test types (import KorrivantoTest).
class QuickTestSetup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        // As at start-up: the program's entry function registers ShareUtils,
        // and the desktop file dialog keeps its settings under these names.
        ShareUtils::registerType();
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("Korrivanto"));
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        prepareFrontEndEngine(*engine);
        engine->addImportPath(QStringLiteral(KORRIVANTO_TEST_QML_DIR));
        engine->rootContext()->setContextProperty(QStringLiteral("cm"), &m_cm);
        engine->rootContext()->setContextProperty(QStringLiteral("recordedAnswers"), &m_answers);
        engine->rootContext()->setContextProperty(QStringLiteral("programVersion"),
                                                  QStringLiteral(KORRIVANTO_VERSION));
    }

private:
    RecordingCm m_cm;
    RecordedAnswerSource m_answers;
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QuickTestSetup setup;
    return quick_test_main_with_setup(argc, argv, QUICK_TEST_NAME, QUICK_TEST_SOURCE_DIR, &setup);
}

#include "quicktestmain.moc"
