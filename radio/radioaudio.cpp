#include "radio/radioaudio.h"

#include <QAudioInput>
#include <QAudioOutput>
#include <QIODevice>

QAudioFormat RadioAudio::format(int sampleRate, int sampleSize, int channelCount)
{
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

class SystemCapture final : public AudioCapture
{
public:
    SystemCapture(const QAudioFormat &format, QObject *parent)
        : AudioCapture(parent), m_input(new QAudioInput(format, this))
    {
        m_input->setBufferSize(RadioAudio::CaptureBufferBytes);
        m_input->setNotifyInterval(RadioAudio::CaptureNotifyMs);
        m_input->setVolume(1.0);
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
    SystemPlayback(const QAudioFormat &format, QObject *parent)
        : AudioPlayback(parent), m_output(new QAudioOutput(format, this))
    {
        m_output->setBufferSize(RadioAudio::MaxPlaybackQueueBytes);
    }

    QIODevice *start() override { return m_output->start(); }
    void stop() override { m_output->stop(); }
    void setVolume(qreal volume) override { m_output->setVolume(volume); }
    qreal volume() const override { return m_output->volume(); }
    int queuedBytes() const override
    {
        if (m_output->state() == QAudio::StoppedState)
            return 0;
        return qMax(0, m_output->bufferSize() - m_output->bytesFree());
    }

private:
    QAudioOutput *m_output;
};

class SystemDevices final : public AudioDevices
{
public:
    AudioCapture *createCapture(const QAudioFormat &format, QObject *parent) override
    {
        return new SystemCapture(format, parent);
    }
    AudioPlayback *createPlayback(const QAudioFormat &format, QObject *parent) override
    {
        return new SystemPlayback(format, parent);
    }
};

} // namespace

std::shared_ptr<AudioDevices> AudioDevices::system()
{
    static const auto devices = std::make_shared<SystemDevices>();
    return devices;
}
