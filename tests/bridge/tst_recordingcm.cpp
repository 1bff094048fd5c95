#include "bridge/contentmanager.h"
#include "recordingcm.h"

#include <QMetaMethod>
#include <QtTest>

// The Qt Quick tests drive pages against RecordingCm in place of `cm`: it must
// offer exactly what ContentManager offers the front end, or a page could call
// a function that the real program lacks (or a test miss one it has).
class TestRecordingCm : public QObject
{
    Q_OBJECT

    static QSet<QString> frontEndMethods(const QMetaObject &meta)
    {
        QSet<QString> names;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod m = meta.method(i);
            if (m.access() == QMetaMethod::Public && m.methodType() == QMetaMethod::Slot)
                names.insert(QString::fromLatin1(m.name()) + QLatin1Char('/') +
                             QString::number(m.parameterCount()));
        }
        return names;
    }

private slots:
    void offersTheSameSlotsAsContentManager()
    {
        const QSet<QString> real = frontEndMethods(ContentManager::staticMetaObject);
        const QSet<QString> standIn = frontEndMethods(RecordingCm::staticMetaObject);
        QVERIFY(real.size() > 40);
        QStringList onlyInStandIn = (standIn - real).values();
        QStringList missingFromStandIn = (real - standIn).values();
        onlyInStandIn.sort();
        missingFromStandIn.sort();
        QVERIFY2(onlyInStandIn.isEmpty(), qPrintable(onlyInStandIn.join(QLatin1Char(' '))));
        QVERIFY2(missingFromStandIn.isEmpty(),
                 qPrintable(missingFromStandIn.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestRecordingCm)
#include "tst_recordingcm.moc"
