#include "radiorig.h"

#include <QtTest>

// The radio with real sound devices: a private PulseAudio, the relay and two
// radios keyed from here (see docs/radio.md, "The measurement rig").
class TestRadioRig : public QObject
{
    Q_OBJECT

private slots:
    // The rig's own reading: clicks pair by height, also when one is lost or
    // heard later than the next one is spoken.
    void analyserPairsClicksByHeight()
    {
        ClickPlan plan;
        plan.spacingMs = 140;
        const int ms = 8;
        const QList<int> heardAfterMs{60, -1, 75, 300, 50, 65};
        QByteArray stereo(4 * ms * 2000, '\0');
        auto *s = reinterpret_cast<qint16 *>(stereo.data());
        auto click = [&](qint64 at, int channel, int height) {
            for (int i = 0; i < 40; ++i)
                s[2 * (at + i) + channel] = qint16(i < 20 ? height : -height);
        };
        for (int i = 0; i < heardAfterMs.size(); ++i) {
            const qint64 at = (100 + i * plan.spacingMs) * ms;
            // The recording may miss a spoken click (a PulseAudio rewind); the
            // train's rhythm places it.
            if (i != 4)
                click(at, 0, ClickPlan::height(i));
            if (heardAfterMs[i] >= 0)
                click(at + heardAfterMs[i] * ms, 1, ClickPlan::height(i));
        }
        const auto results = analyseRecording(stereo, 50 * ms, plan);
        QCOMPARE(int(results.size()), heardAfterMs.size());
        for (int i = 0; i < heardAfterMs.size(); ++i) {
            QCOMPARE(results[i].spokenMs, 50.0 + i * plan.spacingMs);
            QCOMPARE(results[i].heard, heardAfterMs[i] >= 0);
            if (results[i].heard)
                QCOMPARE(results[i].delayMs, double(heardAfterMs[i]));
        }
    }

    void threeSecondTalkLosesNoClick()
    {
        PrivatePulse pulse;
        QString why;
        if (!pulse.start(&why))
            QSKIP(qPrintable(QStringLiteral("no private PulseAudio: ") + why));
        RigOptions options; // 20 clicks over 3 s, the first about 150 ms into the talk
        const RigReport report = runRig(options);
        if (!report.failed.isEmpty())
            QFAIL(qPrintable(report.failed));
        if (!report.skipped.isEmpty())
            QSKIP(qPrintable(report.skipped));
        qInfo().noquote() << report.summary();

        QCOMPARE(int(report.clicks.size()), options.plan.clicks);
        // Only the first 100 ms of a talk may be lost to the devices starting.
        for (const ClickResult &c : report.clicks) {
            if (c.spokenMs >= 100)
                QVERIFY2(c.heard, qPrintable(QStringLiteral("click %1 lost").arg(c.index)));
        }
        // Every voice datagram is one 20 ms frame; the markers stayed at the relay.
        QCOMPARE(int(report.relayedSizes.size()), 1);
        QCOMPARE(report.relayedSizes.front().first, 320);
        QVERIFY(report.relayedSizes.front().second >=
                quint64(options.plan.clicks * options.plan.spacingMs / 20));
        QCOMPARE(report.markersAtRelay, quint64(2));
        QCOMPARE(report.warnings, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRadioRig)
#include "tst_radiorig.moc"
