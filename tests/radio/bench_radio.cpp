// Radio benchmark, on loopback:
//  (a) latency from a frame leaving the sender to its bytes reaching the
//      receiver's audio sink through the relay (relay on a thread of its own);
//  (b) the relay's cost per forwarded frame with 10 groups of 10 talking members;
//  (c) how much sound the player lets queue in the output, steady and after a
//      late burst.
// `bench_radio` runs the full measurement; `--quick` a short one for CTest.
// Exits non-zero only when the radio fails to carry the frames.

#include "radiotestkit.h"
#include "relaythread.h"

#include "bridge/contentmanager.h"
#include "core/settingsstore.h"
#include "radio/audioplaythread.h"
#include "radiorelay.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer g_clock;

struct Percentiles
{
    double median = 0, p99 = 0, max = 0;
};

Percentiles percentiles(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {};
    auto at = [&](double q) { return v[size_t(q * double(v.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.99), v.back()};
}

// Turns the event loop until `done` or the deadline, without the sleeps of
// QTest::qWaitFor, so waiting adds nothing to what is measured.
template<typename F> bool spinUntil(F done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    QTimer guard; // wakes the loop now and then so the deadline is seen
    guard.start(20);
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

struct Radio
{
    explicit Radio(quint16 relayPort) : devices(std::make_shared<FakeDevices>())
    {
        cm.setRadioConfig(
            loopbackConfig(QHostAddress(QHostAddress::LocalHost), relayPort, devices));
        cm.startRadio();
        cm.initRadio();
    }
    std::shared_ptr<FakeDevices> devices;
    ContentManager cm;
};

// (a)
bool measureLatency(int frames, int paceMs, const char *label)
{
    RelayThread relay;
    Radio a(relay.port), b(relay.port);
    a.cm.sendTickRadio(QStringLiteral("1"));
    b.cm.sendTickRadio(QStringLiteral("1"));
    a.cm.sendTickRadio(QStringLiteral("1"));
    if (!spinUntil([&] { return a.cm.radioPlayer()->nbrUser() == QLatin1String("2"); }, 3000)) {
        std::printf("latency: the relay did not count both radios\n");
        return false;
    }

    qint64 arrived = 0;
    b.devices->played.onWrite = [&](qint64) { arrived = g_clock.nsecsElapsed(); };
    a.cm.talk(true);

    std::vector<double> us;
    us.reserve(size_t(frames));
    const QByteArray frame(RadioAudio::FrameBytes, '\x2a');
    QElapsedTimer pace;
    pace.start();
    for (int i = 0; i < frames; ++i) {
        // The relay forgets devices silent for 15 s: tick every 5 s, as the window does.
        if (i > 0 && i % 250 == 0) {
            a.cm.sendTickRadio(QStringLiteral("1"));
            b.cm.sendTickRadio(QStringLiteral("1"));
        }
        const int before = b.devices->played.writes;
        a.devices->capture->feed(frame);
        const qint64 left = g_clock.nsecsElapsed();
        a.devices->capture->notifyNow();
        if (!spinUntil([&] { return b.devices->played.writes > before; }, 2000)) {
            std::printf("latency: frame %d was lost\n", i);
            return false;
        }
        us.push_back(double(arrived - left) / 1000.0);
        // Frames leave every 20 ms in use; keep that rhythm.
        spinUntil([&] { return pace.elapsed() >= qint64(i + 1) * paceMs; }, 1000);
    }
    a.cm.talk(false);
    const Percentiles p = percentiles(us);
    std::printf("latency (%s): %d frames every %d ms: median %.1f us, p99 %.1f us, max %.1f us "
                "(goal: median < 2000 us, p99 < 5000 us: %s)\n",
                label, frames, paceMs, p.median, p.p99, p.max,
                p.median < 2000 && p.p99 < 5000 ? "met" : "MISSED");
    return true;
}

// (b)
bool measureRelayCost(int rounds)
{
    constexpr int Groups = 10, PerGroup = 10, Members = Groups * PerGroup;
    RadioRelay relay;
    relay.listen(QHostAddress(QHostAddress::LocalHost), 0);
    std::vector<std::unique_ptr<QUdpSocket>> members;
    for (int i = 0; i < Members; ++i) {
        members.push_back(std::make_unique<QUdpSocket>());
        members.back()->bind(QHostAddress(QHostAddress::LocalHost), 0);
        members.back()->writeDatagram("00Auth00[gid=" + QByteArray::number(i % Groups) + "]",
                                      QHostAddress(QHostAddress::LocalHost), relay.port());
    }
    auto drain = [&] {
        char sink[2048];
        for (auto &m : members)
            while (m->hasPendingDatagrams())
                m->readDatagram(sink, sizeof sink);
    };
    spinUntil([&] { return relay.stats().ticks == quint64(Members); }, 3000);
    drain();

    const QByteArray frame(RadioAudio::FrameBytes, '\x33');
    std::vector<double> perCopyNs;
    qint64 totalNs = 0;
    quint64 relayedBefore = relay.stats().relayed, forwardedBefore = relay.stats().forwarded;
    for (int r = 0; r < rounds; ++r) {
        const quint64 target = relay.stats().relayed + Members;
        const quint64 forwardedAtStart = relay.stats().forwarded;
        for (auto &m : members)
            m->writeDatagram(frame, QHostAddress(QHostAddress::LocalHost), relay.port());
        QElapsedTimer t;
        t.start();
        int spins = 0;
        while (relay.stats().relayed < target && ++spins < 1000000)
            relay.processPendingDatagrams();
        const qint64 ns = t.nsecsElapsed();
        if (relay.stats().relayed < target) {
            std::printf("relay: frames were lost in round %d\n", r);
            return false;
        }
        totalNs += ns;
        perCopyNs.push_back(double(ns) / double(relay.stats().forwarded - forwardedAtStart));
        drain();
    }
    const quint64 relayed = relay.stats().relayed - relayedBefore;
    const quint64 forwarded = relay.stats().forwarded - forwardedBefore;
    const double perFrameUs = double(totalNs) / 1000.0 / double(relayed);
    const double perCopyUs = double(totalNs) / 1000.0 / double(forwarded);
    std::printf("relay: 10 groups of 10, %llu frames in, %llu copies out: %.2f us per incoming "
                "frame (to 9 listeners), %.2f us per forwarded copy (median round %.2f us); "
                "goal < 20 us per forwarded frame: %s\n",
                static_cast<unsigned long long>(relayed),
                static_cast<unsigned long long>(forwarded), perFrameUs, perCopyUs,
                percentiles(perCopyNs).median / 1000.0, perCopyUs < 20 ? "met" : "MISSED");
    return true;
}

// (c)
bool measureQueueDepth()
{
    UdpPeer server;
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    // Outputs that play at the real rate: 8000 samples of 2 bytes a second.
    auto devices = std::make_shared<FakeDevices>(16);
    AudioPlayThread player(&socket, loopbackConfig(server.address(), server.port(), devices));
    player.setAudioFormat(8000, 16, 1);

    int maxQueued = 0;
    devices->played.onWrite = [&](qint64) {
        maxQueued = std::max(maxQueued, devices->playback->queuedBytes());
    };
    const QByteArray frame(RadioAudio::FrameBytes, '\x44');
    QElapsedTimer pace;
    pace.start();
    for (int i = 0; i < 50; ++i) {
        server.send(frame, socket.localPort());
        spinUntil([&] { return pace.elapsed() >= qint64(i + 1) * 20; }, 1000);
    }
    const int steady = maxQueued;

    // One second of sound arrives at once after a stall.
    maxQueued = 0;
    const quint64 droppedBefore = player.droppedFrames();
    const int writesBefore = devices->played.writes;
    for (int i = 0; i < 50; ++i)
        server.send(frame, socket.localPort());
    spinUntil(
        [&] {
            return devices->played.writes - writesBefore +
                       int(player.droppedFrames() - droppedBefore) >=
                   50;
        },
        3000);
    auto ms = [](int bytes) { return bytes / 16.0; };
    std::printf("playback queue: steady 20 ms frames peak %d bytes (%.0f ms); a 1 s burst "
                "peaks at %d bytes (%.0f ms), %llu of 50 frames dropped; bound %d bytes "
                "(%.0f ms)\n",
                steady, ms(steady), maxQueued, ms(maxQueued),
                static_cast<unsigned long long>(player.droppedFrames() - droppedBefore),
                RadioAudio::MaxPlaybackQueueBytes, ms(RadioAudio::MaxPlaybackQueueBytes));
    return maxQueued <= RadioAudio::MaxPlaybackQueueBytes;
}

qint64 g_discardedChars = 0;

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    // The line has been built, as for the console; it goes nowhere.
    g_discardedChars += msg.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    g_clock.start();
    SettingsStore::setValue(QString::fromLatin1(SettingsKey::RadioOn), "on");

    bool ok = true;
    QLoggingCategory::setFilterRules(QStringLiteral("korrivanto.radio.debug=false\n"
                                                    "korrivanto.radio.info=false"));
    ok = measureLatency(quick ? 100 : 1000, 20, "radio log off") && ok;
    // The same with the radio's debug lines on, formatted and thrown away.
    QLoggingCategory::setFilterRules(QString());
    const QtMessageHandler previous = qInstallMessageHandler(discardMessages);
    ok = measureLatency(quick ? 50 : 500, 20, "radio log on") && ok;
    qInstallMessageHandler(previous);
    std::printf("(radio log lines built and dropped: %lld characters)\n",
                static_cast<long long>(g_discardedChars));
    QLoggingCategory::setFilterRules(QStringLiteral("korrivanto.radio.debug=false\n"
                                                    "korrivanto.radio.info=false"));
    ok = measureRelayCost(quick ? 50 : 1000) && ok;
    ok = measureQueueDepth() && ok;
    return ok ? 0 : 1;
}
