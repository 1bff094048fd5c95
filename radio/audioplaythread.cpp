#include "radio/audioplaythread.h"

#include "core/logging.h"
#include "core/settingsstore.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTimer>
#include <QUdpSocket>
#include <exception>

namespace {

const QByteArray UserCountKeyword = QByteArrayLiteral("nbrUser=");
const QByteArray TalkerKeyword = QByteArrayLiteral("guyTalk=");

// The text between the first "=" and the next one (or the end).
QString secondPiece(const QByteArray &text)
{
    const int first = text.indexOf('=');
    if (first < 0)
        return QString();
    const int next = text.indexOf('=', first + 1);
    const int end = next < 0 ? text.size() : next;
    return QString::fromUtf8(text.constData() + first + 1, end - first - 1);
}

bool radioSettingOn()
{
    return SettingsStore::value(SettingsKey::RadioOn, QStringLiteral("on")) == QLatin1String("on");
}

} // namespace

AudioPlayThread::AudioPlayThread(QUdpSocket *udpSocket, const RadioConfig &config)
    : QThread(nullptr), m_udpSocket(udpSocket), m_serverAddress(config.serverAddress),
      m_serverPort(config.serverPort),
      m_devices(config.devices ? config.devices : AudioDevices::system()),
      m_watchdogMs(config.watchdogMs), m_silenceMs(config.silenceMs), m_nbrUser(QStringLiteral("0"))
{
    m_drainTimer = new QTimer(this);
    m_drainTimer->setTimerType(Qt::PreciseTimer);
    m_drainTimer->setInterval(RadioAudio::CaptureNotifyMs / 2);
    connect(m_drainTimer, &QTimer::timeout, this, &AudioPlayThread::drainPending);
    {
        QMutexLocker locker(&m_lock);
        createOutput(RadioAudio::format());
    }
    // Silent until the radio control turns the loudspeaker on.
    m_audioOutput->setVolume(0.0);

    m_readyReadConnection =
        connect(m_udpSocket, &QUdpSocket::readyRead, this, &AudioPlayThread::readyReadSlot);

    m_watchdogTimer = new QTimer(this);
    m_watchdogTimer->setSingleShot(true);
    connect(m_watchdogTimer, &QTimer::timeout, this, &AudioPlayThread::onWatchdogTimeout);
    m_watchdogTimer->start(m_watchdogMs);

    m_silenceTimer = new QTimer(this);
    m_silenceTimer->setSingleShot(true);
    connect(m_silenceTimer, &QTimer::timeout, this, &AudioPlayThread::onSilenceTimeout);

    // The idle loop ends on its own thread; what follows runs here, on the
    // thread that owns the output, so the output is never used from two threads.
    connect(this, &QThread::finished, this, &AudioPlayThread::onIdleLoopFinished);
    m_running = true;
}

AudioPlayThread::~AudioPlayThread()
{
    m_running = false;
    requestInterruption();
    {
        QMutexLocker locker(&m_idleMutex);
        m_idleWake.wakeAll();
    }
    wait();
    // Closing a sound output may turn the event loop (PulseAudio's does): no
    // datagram, timer or queued call may reach this half-destroyed player then.
    disconnect(m_readyReadConnection);
    disconnect(this, &QThread::finished, this, &AudioPlayThread::onIdleLoopFinished);
    m_watchdogTimer->stop();
    m_silenceTimer->stop();
    m_drainTimer->stop();
    QCoreApplication::removePostedEvents(this);
    AudioPlayback *output = m_audioOutput;
    m_audioOutput = nullptr;
    m_outputDevice = nullptr;
    delete output;
}

// Call with m_lock held.
void AudioPlayThread::createOutput(const QAudioFormat &format)
{
    if (m_audioOutput) {
        // Destroying an output may turn the event loop (PulseAudio's does),
        // which must not happen under the lock: it goes once the loop is back.
        m_audioOutput->stop();
        m_audioOutput->setParent(nullptr);
        m_audioOutput->deleteLater();
    }
    m_bytesPerFrame = qMax(1, format.bytesPerFrame());
    m_pending.clear();
    m_audioOutput = m_devices->createPlayback(format, this);
    m_outputDevice = m_audioOutput->start();
    m_audioOutput->setVolume(1.0);
    m_outputActive = true;
    m_running = true;
}

void AudioPlayThread::setAudioFormat(int sampleRate, int sampleSize, int channelCount)
{
    QMutexLocker locker(&m_lock);
    createOutput(RadioAudio::format(sampleRate, sampleSize, channelCount));
}

void AudioPlayThread::setVolume(qreal volume)
{
    QMutexLocker locker(&m_lock);
    m_audioOutput->setVolume(qBound(0.0, volume, 1.0));
}

void AudioPlayThread::stopPlayback()
{
    {
        QMutexLocker locker(&m_lock);
        m_audioOutput->stop();
        m_outputDevice = nullptr;
        m_pending.clear();
        requestInterruption();
        m_outputActive = false;
        m_running = false;
        m_someoneTalking = false;
    }
    {
        QMutexLocker locker(&m_idleMutex);
        m_idleWake.wakeAll();
    }
    qCDebug(lcRadio) << "AFTER STOP";
}

void AudioPlayThread::requestStop()
{
    qCDebug(lcRadio) << "REQUEST STOP";
    stopPlayback();
}

int AudioPlayThread::playbackQueueBytes() const
{
    QMutexLocker locker(&m_lock);
    return m_audioOutput->queuedBytes() + m_pending.size();
}

void AudioPlayThread::run()
{
    {
        QMutexLocker locker(&m_idleMutex);
        while (!isInterruptionRequested() && m_running)
            m_idleWake.wait(&m_idleMutex, 1000);
    }
    qCDebug(lcRadio) << "audio receiver stop!";
}

void AudioPlayThread::onIdleLoopFinished()
{
    // The output was made anew while the loop was winding down: keep it, and
    // let the loop idle again.
    if (m_running) {
        start();
        return;
    }
    stopPlayback();
}

void AudioPlayThread::readyReadSlot()
{
    try {
        qCDebug(lcRadio) << "data is being received...";
        QByteArray datagram(int(qMax<qint64>(0, m_udpSocket->pendingDatagramSize())),
                            Qt::Uninitialized);
        QHostAddress from;
        quint16 fromPort = 0;
        const qint64 received =
            m_udpSocket->readDatagram(datagram.data(), datagram.size(), &from, &fromPort);
        if (received <= 0) {
            qCDebug(lcRadio) << "receiveBytes <= 0 !";
            return;
        }
        if (fromPort != m_serverPort ||
            !from.isEqual(m_serverAddress, QHostAddress::ConvertV4MappedToIPv4)) {
            qCDebug(lcRadio).noquote()
                << "dropped a radio datagram from" << from.toString() << "port" << fromPort;
            return;
        }
        datagram.truncate(int(received));
        handleDatagram(datagram);
    } catch (const std::exception &e) {
        qCDebug(lcRadio) << "SOCKET: " << e.what();
    } catch (...) {
        qCDebug(lcRadio) << "SOCKET UNKNOWN EXCEPTION";
    }
}

void AudioPlayThread::handleDatagram(const QByteArray &datagram)
{
    qCDebug(lcRadio) << datagram.size();
    // The text is what precedes the first zero byte. The keywords are ASCII, so
    // looking for them in the raw bytes finds what a search in the decoded text would.
    const int zero = datagram.indexOf('\0');
    const QByteArray text = zero < 0 ? datagram : datagram.left(zero);

    if (text.contains(UserCountKeyword)) {
        qCDebug(lcRadio).noquote() << QString::fromUtf8(text);
        m_nbrUser = secondPiece(text);
        m_someoneTalking = false;
        m_talkerName.clear();
        m_watchdogTimer->start(m_watchdogMs);
        return;
    }
    if (text.contains(TalkerKeyword)) {
        qCDebug(lcRadio).noquote() << QString::fromUtf8(text);
        m_talkerName = secondPiece(text);
        return;
    }
    if (!m_outputActive || !radioSettingOn())
        return;
    playVoice(datagram);
}

void AudioPlayThread::playVoice(const QByteArray &datagram)
{
    qCDebug(lcRadio) << "AUDIO PROCESS !!!!";
    {
        QMutexLocker locker(&m_lock);
        if (!m_someoneTalking) {
            m_someoneTalking = true;
            // Each received talk starts from an empty output queue.
            restartOutput();
        }
        qCDebug(lcRadio) << "VOLUME:" << m_audioOutput->volume();
        // Only whole samples reach the output: a stray byte would shift every
        // sample after it.
        const int size = datagram.size() - datagram.size() % m_bytesPerFrame;
        if (m_outputDevice && size > 0) {
            // A late burst must not pile up delay: what would not fit in the
            // queues is dropped, whole frames at a time.
            if (m_audioOutput->queuedBytes() + m_pending.size() + size >
                RadioAudio::MaxPlaybackQueueBytes) {
                ++m_droppedFrames;
            } else {
                m_pending.append(datagram.constData(), size);
                drainPendingLocked();
            }
        }
    }
    m_silenceTimer->start(m_silenceMs);
}

// Call with m_lock held.
void AudioPlayThread::restartOutput()
{
    m_pending.clear();
    m_audioOutput->stop();
    m_outputDevice = m_audioOutput->start();
}

void AudioPlayThread::drainPending()
{
    QMutexLocker locker(&m_lock);
    drainPendingLocked();
}

// Call with m_lock held. Writes as much of the waiting voice as the output
// takes now, in whole samples, and keeps the timer running while some waits.
void AudioPlayThread::drainPendingLocked()
{
    if (!m_outputDevice)
        m_pending.clear();
    if (!m_pending.isEmpty()) {
        int room = qMin(m_audioOutput->bytesFree(), m_pending.size());
        room -= room % m_bytesPerFrame;
        if (room > 0) {
            const qint64 written = m_outputDevice->write(m_pending.constData(), room);
            if (written > 0)
                m_pending.remove(0, int(written - written % m_bytesPerFrame));
        }
    }
    if (m_pending.isEmpty())
        m_drainTimer->stop();
    else if (!m_drainTimer->isActive())
        m_drainTimer->start();
}

void AudioPlayThread::onWatchdogTimeout()
{
    m_nbrUser = QStringLiteral("-1");
    qCDebug(lcRadio) << "request for reseting !";
    m_resetRequested = true;
    m_watchdogTimer->start(m_watchdogMs);
}

void AudioPlayThread::onSilenceTimeout()
{
    qCDebug(lcRadio) << "set free button talk !";
    m_someoneTalking = false;
    m_talkerName.clear();
}
