#pragma once

// The measurement rig: the radio with real sound devices. A private PulseAudio
// holds one stereo null sink, "room", whose left channel is the air in front of
// the talker's microphone (the source "mic") and whose right channel is the
// listener's loudspeaker (the sink "speaker"). The rig plays a click train into
// the left channel and records the room's monitor: each click appears on the
// left as spoken and on the right as heard after crossing the radio (capture,
// relay, playback). One sink, one clock: the distance between the two is the
// mouth-to-ear delay, free of any skew between devices.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A PulseAudio daemon of the rig's own, in a private runtime folder. It quits
// by itself a few seconds after its last client leaves, so even a crashed test
// leaves nothing behind.
class PrivatePulse
{
public:
    PrivatePulse() = default;
    ~PrivatePulse();
    PrivatePulse(const PrivatePulse &) = delete;
    PrivatePulse &operator=(const PrivatePulse &) = delete;

    // Starts the daemon and points this process's sound clients at it; must run
    // before the first use of Qt Multimedia. False, with the reason, when it
    // cannot start.
    bool start(QString *why);
    QString log() const;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

// The click train: a click every spacingMs; its height tells clicks apart
// (eight heights), so that a lost click or a delay longer than the spacing
// cannot pair the wrong ones. The first syncClicks come before the talk: the
// rig finds them in the recording and keys the talk firstAfterKeyMs before
// the next one, so that the talk's first clicks fall early in it.
struct ClickPlan
{
    int clicks = 20; // during the talk
    int syncClicks = 2;
    int firstAfterKeyMs = 130;
    int spacingMs = 160;

    static int height(int click) { return 6000 + (click % 8) * 3000; }
};

struct ClickResult
{
    int index = 0;
    double spokenMs = 0; // from the key of the talk (from trainStart in analyseRecording)
    bool heard = false;
    double delayMs = 0;
};

struct RigReport
{
    QString failed;  // what went wrong with the radio before anything was measured
    QString skipped; // why the rig could not measure (its own sound came out broken)
    std::vector<ClickResult> clicks;
    // Voice datagram sizes the relay passed on, and how many of each.
    std::vector<std::pair<int, quint64>> relayedSizes;
    quint64 markersAtRelay = 0;
    quint64 droppedByPlayer = 0;
    quint64 impairedLost = 0;
    QStringList warnings; // warning and error lines logged during the run

    int lost() const;
    double medianDelayMs() const;
    double worstDelayMs() const;
    QString summary() const;
};

struct RigOptions
{
    ClickPlan plan;
    // Impairment in front of the listener: share of datagrams lost and the
    // largest extra delay of one datagram (uniform from 0).
    double lossRate = 0.0;
    int jitterMs = 0;
    unsigned seed = 21;
};

// Reads a stereo 8 kHz recording of the room: the clicks spoken on the left and
// heard on the right; spoken times count from the sample trainStart.
std::vector<ClickResult> analyseRecording(const QByteArray &stereo, qint64 trainStart,
                                          const ClickPlan &plan);

// Runs one talk through the relay with real sound devices; the daemon must run.
RigReport runRig(const RigOptions &options);
