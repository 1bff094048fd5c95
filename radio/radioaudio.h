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
// Capture settings of the sender: 100 ms of buffer, a notification every 20 ms.
inline constexpr int CaptureBufferBytes = 1600;
inline constexpr int CaptureNotifyMs = 20;
// The most sound the player lets wait in the output: a late burst of frames
// beyond this is dropped rather than delaying everything that follows.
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
};

// Makes the capture and the output; production uses the default devices through
// Qt Multimedia, tests put recording stand-ins in its place.
class AudioDevices
{
public:
    virtual ~AudioDevices() = default;
    virtual AudioCapture *createCapture(const QAudioFormat &format, QObject *parent) = 0;
    virtual AudioPlayback *createPlayback(const QAudioFormat &format, QObject *parent) = 0;

    static std::shared_ptr<AudioDevices> system();
};
