#pragma once

// Stand-ins for the sound devices and a loopback peer, shared by the radio tests
// and the benchmark.

#include "radio/radioaudio.h"
#include "radio/radioconfig.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QUdpSocket>
#include <functional>

// Receives what the player writes; everything written to any output of one
// device set lands, in order, in one shared record.
struct PlaybackRecord
{
    QByteArray bytes;
    int writes = 0;
    // Starts and stops of an output from a thread other than its own.
    int foreignThreadCalls = 0;
    // Called with the size of each write, as it is written.
    std::function<void(qint64)> onWrite;
};

class RecordingSink : public QIODevice
{
public:
    explicit RecordingSink(PlaybackRecord *record) : m_record(record) { open(WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        m_record->bytes.append(data, int(size));
        ++m_record->writes;
        if (m_record->onWrite)
            m_record->onWrite(size);
        return size;
    }

private:
    PlaybackRecord *m_record;
};

// An output that plays at the real rate (16 bytes a millisecond) or, with a
// rate of 0, never plays at all, so its queue only grows.
class RecordingPlayback : public AudioPlayback
{
public:
    RecordingPlayback(PlaybackRecord *record, int bytesPerMs, QObject *parent)
        : AudioPlayback(parent), m_record(record), m_bytesPerMs(bytesPerMs)
    {}

    QIODevice *start() override
    {
        noteThread();
        ++starts;
        delete m_sink;
        m_sink = new RecordingSink(m_record);
        m_sink->setParent(this);
        m_queuedAtStart = m_record->bytes.size();
        m_clock.start();
        return m_sink;
    }
    void stop() override
    {
        noteThread();
        ++stops;
        delete m_sink;
        m_sink = nullptr;
    }
    void setVolume(qreal v) override { m_volume = v; }
    qreal volume() const override { return m_volume; }
    int queuedBytes() const override
    {
        if (!m_sink)
            return 0;
        const qint64 written = m_record->bytes.size() - m_queuedAtStart;
        const qint64 played = m_bytesPerMs < 0 ? written : m_clock.elapsed() * m_bytesPerMs;
        return int(qMax<qint64>(0, written - played));
    }
    int bytesFree() const override
    {
        if (!m_sink)
            return 0;
        return capacity < 0 ? 1 << 20 : qMax(0, capacity - queuedBytes());
    }

    // How much the output queues at most; below 0 it takes everything.
    int capacity = -1;
    int starts = 0;
    int stops = 0;

private:
    void noteThread()
    {
        if (QThread::currentThread() != thread())
            ++m_record->foreignThreadCalls;
    }

    PlaybackRecord *m_record;
    int m_bytesPerMs;
    qreal m_volume = 1.0;
    QIODevice *m_sink = nullptr;
    qint64 m_queuedAtStart = 0;
    QElapsedTimer m_clock;
};

// A microphone the test speaks into: feed() writes into the capture's sink and
// notifyNow() fires the capture's periodic notification.
class ScriptedCapture : public AudioCapture
{
public:
    using AudioCapture::AudioCapture;

    void start(QIODevice *sink) override
    {
        ++starts;
        m_sink = sink;
    }
    void stop() override
    {
        ++stops;
        m_sink = nullptr;
    }
    bool isCapturing() const { return m_sink; }
    void feed(const QByteArray &pcm)
    {
        if (m_sink)
            m_sink->write(pcm);
    }
    void notifyNow() { emit notify(); }

    int starts = 0;
    int stops = 0;

private:
    QPointer<QIODevice> m_sink;
};

class FakeDevices : public AudioDevices
{
public:
    // bytesPerMs: how fast the outputs play; below 0 they play at once.
    explicit FakeDevices(int bytesPerMs = -1) : m_bytesPerMs(bytesPerMs) {}

    AudioCapture *createCapture(const QAudioFormat &, QObject *parent) override
    {
        capture = new ScriptedCapture(parent);
        return capture;
    }
    AudioPlayback *createPlayback(const QAudioFormat &format, QObject *parent) override
    {
        lastFormat = format;
        ++playbacksMade;
        playback = new RecordingPlayback(&played, m_bytesPerMs, parent);
        return playback;
    }

    PlaybackRecord played;
    QPointer<ScriptedCapture> capture;
    QPointer<RecordingPlayback> playback;
    QAudioFormat lastFormat;
    int playbacksMade = 0;

private:
    int m_bytesPerMs;
};

// A radio set up entirely on loopback with ephemeral ports.
inline RadioConfig loopbackConfig(const QHostAddress &server, quint16 serverPort,
                                  std::shared_ptr<AudioDevices> devices)
{
    RadioConfig c;
    c.serverAddress = server;
    c.serverPort = serverPort;
    c.bindAddress = QHostAddress(QHostAddress::LocalHost);
    c.localPort = 0;
    c.devices = std::move(devices);
    return c;
}

// A UDP socket on 127.0.0.1 standing in for the radio server or a stranger.
class UdpPeer
{
public:
    explicit UdpPeer(const QHostAddress &address = QHostAddress(QHostAddress::LocalHost),
                     quint16 port = 0)
    {
        m_socket.bind(address, port);
    }
    QUdpSocket &socket() { return m_socket; }
    quint16 port() const { return m_socket.localPort(); }
    QHostAddress address() const { return m_socket.localAddress(); }

    void send(const QByteArray &bytes, quint16 toPort,
              const QHostAddress &to = QHostAddress(QHostAddress::LocalHost))
    {
        m_socket.writeDatagram(bytes, to, toPort);
    }

    // The next datagram, waiting at most timeoutMs; a null array when none came.
    QByteArray receive(int timeoutMs = 2000, quint16 *fromPort = nullptr)
    {
        // Keeps the event loop turning: the radio and the relay answer from it.
        if (!QTest::qWaitFor([this] { return m_socket.hasPendingDatagrams(); }, timeoutMs))
            return QByteArray();
        QByteArray data(int(m_socket.pendingDatagramSize()), Qt::Uninitialized);
        m_socket.readDatagram(data.data(), data.size(), nullptr, fromPort);
        if (data.isNull())
            data = QByteArray("", 0);
        return data;
    }

    // Every datagram up to and including the first equal to `last`.
    QList<QByteArray> receiveUntil(const QByteArray &last, int timeoutMs = 2000)
    {
        QList<QByteArray> all;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            const QByteArray d = receive(int(qMax<qint64>(1, timeoutMs - t.elapsed())));
            if (d.isNull())
                break;
            all.append(d);
            if (d == last)
                break;
        }
        return all;
    }

private:
    QUdpSocket m_socket;
};
