// Mouth-to-ear delay of the radio with real sound devices (the measurement
// rig, docs/radio.md): on loopback, then with loss and jitter in front of the
// listener. Prints the figures; skips when no private PulseAudio can start.

#include "radiorig.h"

#include <QCoreApplication>
#include <cstdio>

static void print(const char *label, const RigReport &report)
{
    if (!report.failed.isEmpty() || !report.skipped.isEmpty()) {
        std::printf("%s: nothing measured: %s%s\n", label, qPrintable(report.failed),
                    qPrintable(report.skipped));
        return;
    }
    std::printf("== %s\n%s\n", label, qPrintable(report.summary()));
    if (!report.warnings.isEmpty())
        std::printf("warnings:\n  %s\n", qPrintable(report.warnings.join(QStringLiteral("\n  "))));
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrivatePulse pulse;
    QString why;
    if (!pulse.start(&why)) {
        std::printf("mouth-to-ear: skipped, no private PulseAudio: %s\n", qPrintable(why));
        return 0;
    }
    RigOptions loopback;
    loopback.plan.clicks = 24;
    const RigReport clean = runRig(loopback);
    print("loopback", clean);

    RigOptions rough = loopback;
    rough.lossRate = 0.10;
    rough.jitterMs = 30;
    const RigReport impaired = runRig(rough);
    print("10 % loss and 0-30 ms jitter in front of the listener", impaired);

    if (clean.skipped.isEmpty() && clean.failed.isEmpty()) {
        const bool met =
            clean.medianDelayMs() < 80 && clean.worstDelayMs() < 120 && clean.lost() == 0;
        std::printf("goal on loopback (median < 80 ms, worst < 120 ms, none lost): %s\n",
                    met ? "met" : "NOT met");
    }
    return 0;
}
