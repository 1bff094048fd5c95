/*
 * Builds the radio's PCM format and the system implementations of the capture, playback and
 * device-factory interfaces over QAudioInput and QAudioOutput. AudioDevices::system hands out a
 * factory that resolves devices by name on each create call, falling back to the default device.
 * The factory also sizes the capture buffer for the sound back-end in use. While stopped, playback
 * reports zero queued and zero free bytes, so the player writes nothing into a stopped output.
 */
#include "radio/radioaudio.h"

#include "core/logging.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QAudioOutput>
#include <QIODevice>

QAudioFormat RadioAudio::format(int sampleRate, int sampleSize, int channelCount)
{
    // The codec is signed little-endian PCM. The rate, the sample size in bits and the channel
    // count are taken as given, unchecked.
    QAudioFormat f;
    f.setSampleRate(sampleRate);
    f.setChannelCount(channelCount);
    f.setSampleSize(sampleSize);
    f.setSampleType(QAudioFormat::SignedInt);
    f.setByteOrder(QAudioFormat::LittleEndian);
    f.setCodec(QStringLiteral("audio/pcm"));
    return f;
}

namespace {

QAudioDeviceInfo findDevice(QAudio::Mode mode, const QString &name)
{
    // An empty name selects the default device of the requested direction.
    if (name.isEmpty())
        return mode == QAudio::AudioInput ? QAudioDeviceInfo::defaultInputDevice()
                                          : QAudioDeviceInfo::defaultOutputDevice();
    const auto devices = QAudioDeviceInfo::availableDevices(mode);
    for (const QAudioDeviceInfo &device : devices) {
        if (device.deviceName() == name)
            return device;
    }
    qCWarning(lcRadio).noquote() << "no sound device named" << name << "- using the default";
    // The retry passes an empty name, which always takes the default branch, so the recursion goes
    // only one level deep.
    return findDevice(mode, QString());
}

// PulseAudio and most other back-ends take the buffer size as the fragment
// they deliver at once: 20 ms. ALSA takes it as its ring, cut into periods.
int captureBufferBytes(const QAudioDeviceInfo &device)
{
    // Any realm other than the literal "alsa" gets the fragment size.
    return device.realm() == QLatin1String("alsa") ? RadioAudio::CaptureRingBytes
                                                   : RadioAudio::CaptureFragmentBytes;
}

class SystemCapture final : public AudioCapture
{
public:
    SystemCapture(const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent)
        : AudioCapture(parent), m_input(new QAudioInput(device, format, this))
    {
        m_input->setBufferSize(captureBufferBytes(device));
        m_input->setNotifyInterval(RadioAudio::CaptureNotifyMs);
        m_input->setVolume(1.0);
        // The wrapper forwards the input's notify and stateChanged as its own, so users see only
        // the AudioCapture interface.
        connect(m_input, &QAudioInput::notify, this, &AudioCapture::notify);
        connect(m_input, &QAudioInput::stateChanged, this, &AudioCapture::stateChanged);
    }

    void start(QIODevice *sink) override { m_input->start(sink); }
    void stop() override { m_input->stop(); }

private:
    QAudioInput *m_input;
};

class SystemPlayback final : public AudioPlayback
{
public:
    SystemPlayback(const QAudioDeviceInfo &device, const QAudioFormat &format, QObject *parent)
        : AudioPlayback(parent), m_output(new QAudioOutput(device, format, this))
    {
        // The device starts playing once this much is queued and keeps about
        // that much waiting: the player holds what does not fit yet.
        m_output->setBufferSize(RadioAudio::PlaybackTargetBytes);
    }

    QIODevice *start() override { return m_output->start(); }
    void stop() override { m_output->stop(); }
    void setVolume(qreal volume) override { m_output->setVolume(volume); }
    qreal volume() const override { return m_output->volume(); }
    int queuedBytes() const override
    {
        if (m_output->state() == QAudio::StoppedState)
            return 0;
        // Queued bytes are the buffer size less the free space, never negative.
        return qMax(0, m_output->bufferSize() - m_output->bytesFree());
    }
    int bytesFree() const override
    {
        // With no room reported, the player's drain computes a room of zero and keeps its pending
        // voice instead of writing.
        return m_output->state() == QAudio::StoppedState ? 0 : m_output->bytesFree();
    }

private:
    QAudioOutput *m_output;
};

class SystemDevices final : public AudioDevices
{
public:
    SystemDevices(const QString &inputName, const QString &outputName)
        : m_inputName(inputName), m_outputName(outputName)
    {}

    AudioCapture *createCapture(const QAudioFormat &format, QObject *parent) override
    {
        // The device is looked up again on every create, so each new capture or playback uses the
        // current device list.
        return new SystemCapture(findDevice(QAudio::AudioInput, m_inputName), format, parent);
    }
    AudioPlayback *createPlayback(const QAudioFormat &format, QObject *parent) override
    {
        return new SystemPlayback(findDevice(QAudio::AudioOutput, m_outputName), format, parent);
    }

private:
    const QString m_inputName;
    const QString m_outputName;
};

} // namespace

std::shared_ptr<AudioDevices> AudioDevices::system(const QString &inputName,
                                                   const QString &outputName)
{
    // Any named device gets a fresh factory per call. The all-default factory is a single instance
    // made on first use and returned to every later call.
    if (!inputName.isEmpty() || !outputName.isEmpty())
        return std::make_shared<SystemDevices>(inputName, outputName);
    static const auto devices = std::make_shared<SystemDevices>(QString(), QString());
    return devices;
}
