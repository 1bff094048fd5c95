#pragma once

#include "radio/radioconfig.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

class QIODevice;
class QTimer;
class QUdpSocket;

// Receives what the radio server sends: user counts, the talker's name and the
// voice of the other drivers of the group, which it plays. Reception, playback
// and the timers run on the main thread; the thread itself only idles while the
// radio listens. Datagrams that do not come from the radio server's address and
// port are dropped.
class AudioPlayThread : public QThread
{
    Q_OBJECT
public:
    AudioPlayThread(QUdpSocket *udpSocket, const RadioConfig &config);
    ~AudioPlayThread() override;

    void setAudioFormat(int sampleRate, int sampleSize, int channelCount);
    // Linear, 0.0 silent to 1.0 full; above 1.0 is full.
    void setVolume(qreal volume);
    void stopPlayback();
    void requestStop();

    QUdpSocket *socket() const { return m_udpSocket; }
    QString nbrUser() const { return m_nbrUser; }
    QString talkerName() const { return m_talkerName; }
    bool isSomeoneTalking() const { return m_someoneTalking; }
    bool isOutputActive() const { return m_outputActive; }
    bool isResetRequested() const { return m_resetRequested; }
    void clearResetRequested() { m_resetRequested = false; }
    // Sound written to the output and not played yet, and the voice frames
    // dropped because the output already held as much as it may.
    int playbackQueueBytes() const;
    quint64 droppedFrames() const { return m_droppedFrames; }

public slots:
    void readyReadSlot();

protected:
    void run() override;

private:
    void handleDatagram(const QByteArray &datagram);
    void playVoice(const QByteArray &datagram);
    void createOutput(const QAudioFormat &format);
    void restartOutput();
    void drainPending();
    void drainPendingLocked();
    void onWatchdogTimeout();
    void onSilenceTimeout();
    void onIdleLoopFinished();

    QUdpSocket *m_udpSocket;
    QMetaObject::Connection m_readyReadConnection;
    const QHostAddress m_serverAddress;
    const quint16 m_serverPort;
    const std::shared_ptr<AudioDevices> m_devices;
    const int m_watchdogMs;
    const int m_silenceMs;

    QString m_nbrUser;
    QString m_talkerName;
    bool m_someoneTalking = false;
    bool m_outputActive = false;
    bool m_resetRequested = false;
    AudioPlayback *m_audioOutput = nullptr;
    QIODevice *m_outputDevice = nullptr;
    QTimer *m_silenceTimer = nullptr;
    QTimer *m_watchdogTimer = nullptr;
    // Voice the output did not take yet (it starts, or its queue is full),
    // written as it makes room.
    QByteArray m_pending;
    int m_bytesPerFrame = 2;
    QTimer *m_drainTimer = nullptr;
    // Serialises every use of the output: creation, stop and the voice path.
    mutable QMutex m_lock;
    std::atomic<bool> m_running{false};
    quint64 m_droppedFrames = 0;

    // Wakes the idle loop as soon as it is asked to end.
    QMutex m_idleMutex;
    QWaitCondition m_idleWake;
};
