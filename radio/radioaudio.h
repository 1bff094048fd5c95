#pragma once

#include <QAudio>
#include <QAudioFormat>
#include <QObject>
#include <memory>

class QIODevice;

// The radio's sound format: 8000 Hz, mono, 16-bit signed little-endian linear PCM.
namespace RadioAudio {
inline constexpr int SampleRate = 8000;
inline constexpr int SampleSize = 16;
inline constexpr int ChannelCount = 1;
// 20 ms of sound, the usual voice frame.
inline constexpr int FrameBytes = 320;
// The capture device hands over 20 ms at a time and notifies every 20 ms.
// Back-ends where the buffer size is the device's ring (ALSA) get 100 ms of
// ring, which they cut into shorter periods.
inline constexpr int CaptureFragmentBytes = FrameBytes;
inline constexpr int CaptureRingBytes = 1600;
inline constexpr int CaptureNotifyMs = 20;
// The most captured sound the sender holds: after a stall of the event loop
// older sound is dropped rather than sent late.
inline constexpr int MaxCaptureHoldBytes = 1600; // 100 ms
// The device queue the output aims at: playback starts once this much is
// queued, so a little network jitter does not break the sound.
inline constexpr int PlaybackTargetBytes = 640; // 40 ms
// The most sound the player lets wait, in its own queue and the device's: a
// late burst of frames beyond this is dropped rather than delaying everything
// that follows.
inline constexpr int MaxPlaybackQueueBytes = 3200; // 200 ms

QAudioFormat format(int sampleRate = SampleRate, int sampleSize = SampleSize,
                    int channelCount = ChannelCount);
} // namespace RadioAudio

// Microphone capture in push mode: the captured samples are written into the
// device given to start(), and notify() fires every notification interval.
class AudioCapture : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(QIODevice *sink) = 0;
    virtual void stop() = 0;

signals:
    void notify();
    void stateChanged(QAudio::State state);
};

// Loudspeaker output in push mode: start() returns the device to write samples to
// (null when the output could not be opened).
class AudioPlayback : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QIODevice *start() = 0;
    virtual void stop() = 0;
    virtual void setVolume(qreal volume) = 0;
    virtual qreal volume() const = 0;
    // Bytes written and not yet played.
    virtual int queuedBytes() const = 0;
    // Bytes the output takes now; it refuses (or loses) what goes beyond.
    virtual int bytesFree() const = 0;
};

// Makes the capture and the output; production uses the default devices through
// Qt Multimedia, tests put recording stand-ins in its place.
class AudioDevices
{
public:
    virtual ~AudioDevices() = default;
    virtual AudioCapture *createCapture(const QAudioFormat &format, QObject *parent) = 0;
    virtual AudioPlayback *createPlayback(const QAudioFormat &format, QObject *parent) = 0;

    // The default devices, or the devices of these names (a PulseAudio source
    // or sink name, for instance); an empty name means the default.
    static std::shared_ptr<AudioDevices> system(const QString &inputName = QString(),
                                                const QString &outputName = QString());
};
