/*
 * Measures the radio's mouth-to-ear delay with real audio devices by running a private PulseAudio
 * daemon. In its "room" sink, a click train is played on the left channel. The talker radio
 * captures that channel through the "mic" source, and the listener radio plays what it receives
 * into the right channel through the "speaker" sink. runRig records the room's monitor in stereo,
 * and analyseRecording finds click onsets on each channel and pairs them by click height, which
 * yields one delay per click. PrivatePulse::start must succeed before runRig, since runRig looks
 * these devices up by name.
 */
#include "radiorig.h"

#include "radiotestkit.h"

#include "bridge/contentmanager.h"
#include "core/settingsstore.h"
#include "radio/audioplaythread.h"
#include "radio/audiosendthread.h"
#include "relaythread.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QTimer>
#include <algorithm>
#include <random>

namespace {

// All sample arithmetic below is in frames at this rate, so one millisecond is SamplesPerMs = 8
// frames.
constexpr int RigRate = 8000;
constexpr int SamplesPerMs = RigRate / 1000;
constexpr int ClickHalfSamples = 20; // a click: 2.5 ms up, 2.5 ms down
// Absolute 16-bit sample level above which a sample counts as part of a click.
constexpr int OnsetThreshold = 2500;
// 80 frames: a loud sample starts a new onset only after at least 10 ms without one, so the 40
// frames of one click give a single onset.
constexpr int QuietBeforeOnset = 10 * SamplesPerMs;

// Adds a second channel to the radio's format; readData, onsets and the recording scan all assume
// interleaved 16-bit samples, 4 bytes per stereo frame.
QAudioFormat stereoFormat()
{
    QAudioFormat f = RadioAudio::format();
    f.setChannelCount(2);
    return f;
}

// Returns a null QAudioDeviceInfo when no device of that mode has the name; callers test isNull.
QAudioDeviceInfo deviceNamed(QAudio::Mode mode, const QString &name)
{
    const auto devices = QAudioDeviceInfo::availableDevices(mode);
    for (const QAudioDeviceInfo &d : devices) {
        if (d.deviceName() == name)
            return d;
    }
    return QAudioDeviceInfo();
}

// Turns the event loop until `done` or the deadline. QTest::qWaitFor sleeps
// between its looks, and a sleeping loop would delay the radios it measures.
template<typename F> bool waitUntil(F done, int timeoutMs)
{
    // The deadline is checked only between wakes, so a timeout can overshoot by about one guard
    // period of 5 ms.
    QElapsedTimer t;
    t.start();
    QTimer guard; // wakes the loop now and then so the deadline is seen
    guard.start(5);
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    // The deadline is a second beyond the wait itself, so the timeout never cuts the spin short.
    waitUntil([&] { return t.elapsed() >= ms; }, ms + 1000);
}

// Warning and error lines of every thread while a run lasts.
QMutex g_warningsLock;
QStringList *g_warnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// Keeps warning, critical and fatal lines in the current list under the lock, then passes every
// message on to the previous handler so the console output is unchanged.
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        QMutexLocker locker(&g_warningsLock);
        if (g_warnings)
            g_warnings->append(text);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// Scoped capture: the constructor points g_warnings at the caller's list and installs
// collectWarnings; the destructor restores the previous handler first, then clears the list
// pointer under the lock so a message from another thread sees either the list or null.
class WarningCollector
{
public:
    explicit WarningCollector(QStringList *into)
    {
        QMutexLocker locker(&g_warningsLock);
        g_warnings = into;
        g_previousHandler = qInstallMessageHandler(collectWarnings);
    }
    ~WarningCollector()
    {
        qInstallMessageHandler(g_previousHandler);
        QMutexLocker locker(&g_warningsLock);
        g_warnings = nullptr;
    }
};

// The rig's voice in pull mode: the click train on the left channel, after a
// short silence; the right channel stays silent for the listener's speaker.
class ClickTrain : public QIODevice
{
public:
    explicit ClickTrain(const ClickPlan &plan) : m_plan(plan) { open(ReadOnly); }

    // Sequential with a fixed large availability, so the output pulls data indefinitely and never
    // sees the end of the stream.
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; }

protected:
    qint64 writeData(const char *, qint64) override { return -1; }
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Whole stereo frames only: a request of 10 bytes yields 2 frames and returns 8.
        const qint64 frames = maxSize / 4;
        auto *out = reinterpret_cast<qint16 *>(data);
        for (qint64 i = 0; i < frames; ++i, ++m_frame) {
            out[2 * i] = sample(m_frame);
            out[2 * i + 1] = 0;
        }
        return frames * 4;
    }

private:
    qint16 sample(qint64 frame) const
    {
        // Silence for the first 200 ms (1600 frames). With a spacing of 500 ms (4000 frames),
        // frame 1600 + 8010 is click 2 at offset 10, so it is +h; offset 25 is -h, and offsets 40
        // and above are silent until the next click.
        const qint64 fromFirst = frame - LeadMs * SamplesPerMs;
        if (fromFirst < 0)
            return 0;
        const qint64 spacing = qint64(m_plan.spacingMs) * SamplesPerMs;
        const int click = int(fromFirst / spacing);
        const qint64 within = fromFirst % spacing;
        // Once syncClicks + clicks clicks have played, the train is silent for good.
        if (click >= m_plan.syncClicks + m_plan.clicks || within >= 2 * ClickHalfSamples)
            return 0;
        const int h = ClickPlan::height(click);
        return qint16(within < ClickHalfSamples ? h : -h);
    }

    static constexpr qint64 LeadMs = 200;
    ClickPlan m_plan;
    qint64 m_frame = 0;
};

// Stands between the relay and the listener: passes the listener's datagrams
// on and delivers the relay's late (uniform extra delay) or not at all.
class Impairment : public QObject
{
public:
    // The generator is seeded from the options, so the same order of datagrams gets the same drop
    // and delay decisions.
    Impairment(quint16 relayPort, const RigOptions &options)
        : m_relayPort(relayPort), m_loss(options.lossRate), m_jitterMs(options.jitterMs),
          m_random(options.seed)
    {
        m_socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, &Impairment::forward);
    }
    quint16 port() const { return m_socket.localPort(); }
    void setActive(bool active) { m_active = active; }
    quint64 lost() const { return m_lost; }

private:
    void forward()
    {
        while (m_socket.hasPendingDatagrams()) {
            QByteArray d(int(m_socket.pendingDatagramSize()), Qt::Uninitialized);
            quint16 fromPort = 0;
            m_socket.readDatagram(d.data(), d.size(), nullptr, &fromPort);
            // Any datagram not from the relay is taken as the listener's: its port is remembered
            // as the return address, and the datagram goes to the relay unchanged.
            if (fromPort != m_relayPort) {
                m_listenerPort = fromPort;
                m_socket.writeDatagram(d, QHostAddress(QHostAddress::LocalHost), m_relayPort);
                continue;
            }
            // Until setActive(true), relay traffic passes at once, so joining the relay is never
            // disturbed.
            if (!m_active) {
                deliver(d);
                continue;
            }
            if (std::uniform_real_distribution<double>(0, 1)(m_random) < m_loss) {
                ++m_lost;
                continue;
            }
            // The delay is uniform over 0..m_jitterMs inclusive and drawn per datagram, so
            // datagrams can overtake one another.
            const int delay = std::uniform_int_distribution<int>(0, m_jitterMs)(m_random);
            QTimer::singleShot(delay, Qt::PreciseTimer, this, [this, d] { deliver(d); });
        }
    }
    void deliver(const QByteArray &d)
    {
        m_socket.writeDatagram(d, QHostAddress(QHostAddress::LocalHost), m_listenerPort);
    }

    QUdpSocket m_socket;
    const quint16 m_relayPort;
    // Zero until the listener has sent its first datagram.
    quint16 m_listenerPort = 0;
    const double m_loss;
    const int m_jitterMs;
    std::mt19937 m_random;
    bool m_active = false;
    quint64 m_lost = 0;
};

struct Radio
{
    // Unlike the loopback benchmark, these radios use the named system devices of the private
    // daemon.
    Radio(quint16 serverPort, const QString &input, const QString &output)
    {
        cm.setRadioConfig(loopbackConfig(QHostAddress(QHostAddress::LocalHost), serverPort,
                                         AudioDevices::system(input, output)));
        cm.startRadio();
        cm.initRadio();
    }
    ContentManager cm;
};

struct Onset
{
    // Frame index of the first loud sample, and the largest absolute sample over the click's 40
    // frames.
    qint64 at;
    int peak;
};

std::vector<Onset> onsets(const QByteArray &stereo, int channel)
{
    const auto *s = reinterpret_cast<const qint16 *>(stereo.constData());
    const qint64 frames = stereo.size() / 4;
    std::vector<Onset> found;
    // Starting at 0 means a loud sample in the first 10 ms of the recording is not taken as an
    // onset.
    qint64 quietSince = 0;
    for (qint64 i = 0; i < frames; ++i) {
        if (std::abs(int(s[2 * i + channel])) < OnsetThreshold)
            continue;
        if (i - quietSince >= QuietBeforeOnset) {
            int peak = 0;
            // The peak scan stops at the end of the recording when a click is cut off there.
            for (qint64 j = i; j < qMin(frames, i + 2 * ClickHalfSamples); ++j)
                peak = qMax(peak, std::abs(int(s[2 * j + channel])));
            found.push_back({i, peak});
        }
        // Every loud sample pushes the quiet window forward, not just onsets.
        quietSince = i + 1;
    }
    return found;
}

// Rounds the peak's distance above height(0) to steps of 3000, clamped to 0..7. A peak 6000 above
// gives 2; 1400 above gives lround(0.47) = 0.
int heightCode(int peak)
{
    return qBound(0, int(std::lround((peak - ClickPlan::height(0)) / 3000.0)), 7);
}

} // namespace

PrivatePulse::~PrivatePulse()
{
    // After a terminate, waits up to 3 s, then kills, then waits again so the process is reaped
    // before m_daemon is destroyed.
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(3000))
        m_daemon.kill();
    m_daemon.waitForFinished(1000);
}

bool PrivatePulse::start(QString *why)
{
    if (!m_dir.isValid()) {
        *why = QStringLiteral("no temporary folder for PulseAudio");
        return false;
    }
    // The runtime folder is owner-only. HOME and the XDG paths all point into the temporary
    // folder, so the daemon reads and writes nothing of the user's.
    const QString runtime = m_dir.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime + QStringLiteral("/pulse"));
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = m_dir.filePath(QStringLiteral("native"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime + QStringLiteral("/pulse"));
    m_daemon.setProcessEnvironment(env);
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // The devices form a loop. room is a stereo null sink. mic is room's monitor reduced to its
    // left channel. speaker writes a mono stream into room's right channel. discard is a mono sink
    // whose monitor feeds the listener's capture.
    m_daemon.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         // Gone a few seconds after the last client, even if the rig crashed.
         QStringLiteral("--exit-idle-time=5"), QStringLiteral("--use-pid-file=no"),
         QStringLiteral("--high-priority=no"), QStringLiteral("--realtime=no"),
         QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket,
         QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=room rate=8000 channels=2 format=s16le "
                        "channel_map=front-left,front-right"),
         QStringLiteral("-L"),
         QStringLiteral("module-remap-source source_name=mic master=room.monitor channels=1 "
                        "master_channel_map=front-left channel_map=mono remix=no"),
         QStringLiteral("-L"),
         QStringLiteral("module-remap-sink sink_name=speaker master=room channels=1 "
                        "master_channel_map=front-right channel_map=mono remix=no"),
         QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=discard rate=8000 channels=1 format=s16le")});
    if (!m_daemon.waitForStarted(3000)) {
        *why = QStringLiteral("pulseaudio cannot start: ") + m_daemon.errorString();
        return false;
    }
    // Polls for the socket for up to 100 × 50 ms = 5 s; an early exit of the daemon ends the loop
    // at once.
    for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i) {
        if (m_daemon.waitForFinished(50))
            break;
    }
    if (m_daemon.state() != QProcess::Running || !QFileInfo::exists(socket)) {
        *why = QStringLiteral("pulseaudio did not come up: ") + log();
        return false;
    }
    // Set in this process's environment, so Qt Multimedia's PulseAudio backend connects to the
    // private daemon; finding "mic" confirms that it does.
    qputenv("PULSE_SERVER", "unix:" + socket.toLocal8Bit());
    if (deviceNamed(QAudio::AudioInput, QStringLiteral("mic")).isNull()) {
        *why = QStringLiteral("Qt Multimedia does not see the rig's PulseAudio devices (was it "
                              "used before the daemon started?)");
        return false;
    }
    return true;
}

QString PrivatePulse::log() const
{
    // readAll is non-const, hence the cast; each call consumes the merged output, so it returns
    // only what arrived since the previous read.
    return QString::fromLocal8Bit(const_cast<QProcess &>(m_daemon).readAll()).trimmed();
}

int RigReport::lost() const
{
    // Counts clicks of the talk with no matching heard onset.
    return int(std::count_if(clicks.begin(), clicks.end(), [](const auto &c) { return !c.heard; }));
}

// Delays of heard clicks only, ascending; lost clicks do not count towards the median or the worst
// delay.
static std::vector<double> sortedDelays(const std::vector<ClickResult> &clicks)
{
    std::vector<double> d;
    for (const ClickResult &c : clicks) {
        if (c.heard)
            d.push_back(c.delayMs);
    }
    std::sort(d.begin(), d.end());
    return d;
}

double RigReport::medianDelayMs() const
{
    const auto d = sortedDelays(clicks);
    if (d.empty())
        return 0;
    // For an even count the two middle values are averaged: delays 40, 50, 60 and 70 give 55. With
    // no heard click the result is 0.
    return d.size() % 2 ? d[d.size() / 2] : (d[d.size() / 2 - 1] + d[d.size() / 2]) / 2;
}

double RigReport::worstDelayMs() const
{
    const auto d = sortedDelays(clicks);
    return d.empty() ? 0 : d.back();
}

QString RigReport::summary() const
{
    QString s;
    for (const ClickResult &c : clicks) {
        s += QStringLiteral("click %1 at %2 ms: %3\n")
                 .arg(c.index, 2)
                 .arg(c.spokenMs, 6, 'f', 1)
                 .arg(c.heard ? QStringLiteral("heard after %1 ms").arg(c.delayMs, 0, 'f', 1)
                              : QStringLiteral("LOST"));
    }
    s += QStringLiteral("%1 clicks, %2 lost; delay median %3 ms, worst %4 ms\n")
             .arg(clicks.size())
             .arg(lost())
             .arg(medianDelayMs(), 0, 'f', 1)
             .arg(worstDelayMs(), 0, 'f', 1);
    // Each entry of relayedSizes is a (size, count) pair, printed as "count x size bytes".
    s += QStringLiteral("voice datagrams through the relay:");
    for (const auto &[size, count] : relayedSizes)
        s += QStringLiteral(" %1 x %2 bytes").arg(count).arg(size);
    s += QStringLiteral("; markers kept at the relay: %1; frames dropped by the player: %2")
             .arg(markersAtRelay)
             .arg(droppedByPlayer);
    // The loss figure appears only when the impairment dropped something.
    if (impairedLost)
        s += QStringLiteral("; datagrams lost on the way: %1").arg(impairedLost);
    return s;
}

std::vector<ClickResult> analyseRecording(const QByteArray &stereo, qint64 trainStart,
                                          const ClickPlan &plan)
{
    auto spoken = onsets(stereo, 0);
    // PulseAudio may rewind the room when a stream joins it, and the monitor
    // then misses a stretch. The train is strictly periodic: a gap of whole
    // spacings holds the clicks that the recording missed.
    const qint64 spacing = qint64(plan.spacingMs) * SamplesPerMs;
    // With a 4000-frame spacing, a gap of 12010 gives missing = (12010 + 2000) / 4000 - 1 = 2.
    // Since |12010 - 12000| ≤ 16 frames, two onsets are inserted at +4000 and +8000 with the next
    // two height codes. After an insertion, the loop goes on over the inserted entries, whose gaps
    // are one spacing each, so they are skipped.
    for (size_t i = 1; i < spoken.size(); ++i) {
        const qint64 gap = spoken[i].at - spoken[i - 1].at;
        const qint64 missing = (gap + spacing / 2) / spacing - 1;
        // Gaps off a whole number of spacings by more than 2 ms are left alone.
        if (missing < 1 || std::abs(gap - (missing + 1) * spacing) > 2 * SamplesPerMs)
            continue;
        const int code = heightCode(spoken[i - 1].peak);
        for (qint64 m = 1; m <= missing; ++m) {
            spoken.insert(spoken.begin() + qint64(i) + m - 1,
                          Onset{spoken[i - 1].at + spacing * m, ClickPlan::height(code + int(m))});
        }
    }
    const auto heard = onsets(stereo, 1);
    std::vector<bool> used(heard.size(), false);
    std::vector<ClickResult> results;
    for (const Onset &s : spoken) {
        ClickResult r;
        r.index = int(results.size());
        // Measured from the key, so sync clicks spoken before the talk get negative times.
        r.spokenMs = double(s.at - trainStart) / SamplesPerMs;
        const int code = heightCode(s.peak);
        // The first unclaimed click of the same height within eight spacings.
        for (size_t j = 0; j < heard.size(); ++j) {
            const qint64 delay = heard[j].at - s.at;
            // An earlier heard click of another height never ends the search; only a same-height
            // one at eight spacings or more does, and that click stays unclaimed.
            if (used[j] || delay < 0 || heightCode(heard[j].peak) != code)
                continue;
            if (delay >= 8LL * plan.spacingMs * SamplesPerMs)
                break;
            used[j] = true;
            r.heard = true;
            // Frames to milliseconds: a delay of 480 frames is 60 ms.
            r.delayMs = double(delay) / SamplesPerMs;
            break;
        }
        results.push_back(r);
    }
    return results;
}

RigReport runRig(const RigOptions &options)
{
    RigReport report;
    const QAudioDeviceInfo room = deviceNamed(QAudio::AudioOutput, QStringLiteral("room"));
    const QAudioDeviceInfo monitor =
        deviceNamed(QAudio::AudioInput, QStringLiteral("room.monitor"));
    if (room.isNull() || monitor.isNull()) {
        report.failed = QStringLiteral("the rig's sound devices are missing");
        return report;
    }
    SettingsStore::setValue(QString::fromLatin1(SettingsKey::RadioOn), "on");
    // A line per datagram would cost the shared event loop more than the radio does.
    QLoggingCategory::setFilterRules(QStringLiteral("korrivanto.radio.debug=false\n"
                                                    "korrivanto.radio.info=false\n"
                                                    "default.debug=false"));
    // Every warning raised by any thread during the run ends up in report.warnings, and the
    // handler is restored on every return path.
    WarningCollector collector(&report.warnings);

    RelayThread relay;
    // The impairment always exists, but the listener talks through it only when loss or jitter is
    // asked for; otherwise the listener goes straight to the relay.
    const bool impaired = options.lossRate > 0 || options.jitterMs > 0;
    Impairment impairment(relay.port, options);

    Radio talker(relay.port, QStringLiteral("mic"), QStringLiteral("discard"));
    Radio listener(impaired ? impairment.port() : relay.port, QStringLiteral("discard.monitor"),
                   QStringLiteral("speaker"));
    const QString group = QStringLiteral("rig");
    // Each check re-sends both ticks and turns the loop for 20 ms, so the ticks repeat until both
    // radios report two users or 3 s pass.
    const bool joined = waitUntil(
        [&] {
            talker.cm.sendTickRadio(group);
            listener.cm.sendTickRadio(group);
            spin(20);
            return talker.cm.radioPlayer()->nbrUser() == QLatin1String("2") &&
                   listener.cm.radioPlayer()->nbrUser() == QLatin1String("2");
        },
        3000);
    if (!joined) {
        report.failed = QStringLiteral("the radios did not join the relay");
        return report;
    }

    QBuffer recording;
    recording.open(QIODevice::WriteOnly);
    QAudioInput recorder(monitor, stereoFormat());
    // At 4 bytes per stereo frame, 640 bytes is 160 frames, or 20 ms at 8000 Hz.
    recorder.setBufferSize(640);
    ClickTrain train(options.plan);
    QAudioOutput voice(room, stereoFormat());
    // A deep queue: a starved stream loses what comes late, and the queue of the
    // train adds nothing to the measure (both channels share the room's clock).
    voice.setBufferSize(4800);
    // Counted in stereo frames, not bytes.
    auto recorded = [&] { return recording.size() / 4; };
    // The recording runs before the train starts, so it holds the first click.
    recorder.start(&recording);
    if (!waitUntil([&] { return recorded() > 0; }, 3000)) {
        report.skipped = QStringLiteral("the recording did not start");
        return report;
    }
    voice.start(&train);
    // Clicks spoken so far, read from the recording as it grows (cheap: the
    // rig shares its event loop with both radios and the relay).
    std::vector<qint64> spokenAt;
    qint64 scanned = 0, quietSince = 0;
    // Scans only the frames added since the last call, with the same 10 ms quiet rule as onsets
    // but without peaks. scanned and quietSince persist, so each sample is examined once. The data
    // pointer is fetched anew on every call because the buffer grows.
    auto spoken = [&]() -> const std::vector<qint64> & {
        const auto *s = reinterpret_cast<const qint16 *>(recording.data().constData());
        for (const qint64 end = recorded(); scanned < end; ++scanned) {
            if (std::abs(int(s[2 * scanned])) < OnsetThreshold)
                continue;
            if (scanned - quietSince >= QuietBeforeOnset)
                spokenAt.push_back(scanned);
            quietSince = scanned + 1;
        }
        return spokenAt;
    };

    // The first click places the train in the recording; the talk is keyed
    // firstAfterKeyMs before the first click after the sync clicks.
    const int timeLimitMs =
        5000 + (options.plan.syncClicks + options.plan.clicks) * options.plan.spacingMs;
    if (!waitUntil([&] { return !spoken().empty(); }, timeLimitMs)) {
        report.skipped = QStringLiteral("the click train did not reach the recording");
        return report;
    }
    // With 4 sync clicks, a 500 ms spacing and firstAfterKeyMs of 100, the key falls 1900 ms
    // (15200 frames) after the first recorded click.
    const qint64 keyAt =
        spoken().front() +
        qint64(options.plan.syncClicks * options.plan.spacingMs - options.plan.firstAfterKeyMs) *
            SamplesPerMs;
    const bool onTime = waitUntil([&] { return recorded() >= keyAt; }, timeLimitMs);
    // The impairment starts dropping and delaying only from the key onward.
    impairment.setActive(true);
    // The recording position at keying is the zero of every spokenMs.
    const qint64 keyedAt = recorded();
    talker.cm.talk(true);
    const int allClicks = options.plan.syncClicks + options.plan.clicks;
    // Until the last click is in the recording (it may miss one, see analyseRecording).
    const qint64 lastAt =
        spoken().front() + qint64(allClicks - 1) * options.plan.spacingMs * SamplesPerMs;
    waitUntil([&] { return spoken().back() >= lastAt - 2 * SamplesPerMs; }, timeLimitMs);
    // The capture still has the last click to hand over.
    spin(150);
    talker.cm.talk(false);
    if (!onTime)
        report.warnings.append(QStringLiteral("rig: the talk was keyed late"));
    // The last clicks cross the radio and play out.
    spin(700);
    recorder.stop();
    voice.stop();

    // Writes the raw interleaved stereo samples with no header, for inspection outside the rig.
    if (qEnvironmentVariableIsSet("KORRIVANTO_RIG_RECORDING")) {
        QFile f(qEnvironmentVariable("KORRIVANTO_RIG_RECORDING"));
        if (f.open(QIODevice::WriteOnly))
            f.write(recording.data());
    }
    // The sync clicks come before the talk; a late key (a busy machine) shows
    // as a talk click spoken before it, which nobody could hear.
    const auto all = analyseRecording(recording.data(), keyedAt, options.plan);
    // Too few or too many spoken clicks mean the train itself was disturbed, so nothing is
    // reported as measured.
    if (int(all.size()) != allClicks) {
        report.skipped = QStringLiteral("the rig's own click train came out with %1 of %2 clicks: "
                                        "the machine is too busy to measure")
                             .arg(all.size())
                             .arg(allClicks);
        return report;
    }
    // Only the talk clicks are kept, renumbered from 0; the sync clicks served only to place the
    // key.
    for (size_t i = options.plan.syncClicks; i < all.size(); ++i) {
        ClickResult c = all[i];
        c.index = int(report.clicks.size());
        report.clicks.push_back(c);
    }
    RadioRelay::Stats stats;
    // The relay's counters are copied into a local inside relay.call, and the report is filled
    // from that copy.
    relay.call([&] { stats = relay.relay->stats(); });
    // Copied in the key order of relayedSizes.
    for (auto it = stats.relayedSizes.cbegin(); it != stats.relayedSizes.cend(); ++it)
        report.relayedSizes.emplace_back(it.key(), it.value());
    report.markersAtRelay = stats.markers;
    // The listener's player counts the frames it dropped; the talker's player is not counted.
    report.droppedByPlayer = listener.cm.radioPlayer()->droppedFrames();
    report.impairedLost = impairment.lost();
    return report;
}
