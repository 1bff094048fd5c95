#include "shareutils.h"

#include <QtQuickTest>

// The component modules register themselves when the application object is
// constructed; ShareUtils is registered by the program's entry function, so
// the set-up does what that function does.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        ShareUtils::registerType();
        // As at start-up; the desktop file dialog keeps its settings under them.
        QCoreApplication::setOrganizationName(QStringLiteral("Korrivanto"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("Korrivanto"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(components, Setup)
#include "tst_componentsqml.moc"
