#pragma once

#include "radio/radioaudio.h"

#include <QObject>
#include <memory>

class QIODevice;

// Short local tones around the driver's own talk: one when the floor is taken,
// another when it is given back, a third when a talk is refused because
// someone else holds the floor. They play on an output of their own and never
// reach the voice sent to the group. The setting radio_tones "off" silences them.
class TalkTones : public QObject
{
    Q_OBJECT
public:
    enum class Tone { Start, End, Refused };
    // "on" (default) or "off".
    static constexpr char SettingKey[] = "radio_tones";

    TalkTones(std::shared_ptr<AudioDevices> devices, QObject *parent = nullptr);

    // After a talk(request) that moved the sender from `before` to `after`.
    void follow(bool request, bool before, bool after);
    void play(Tone tone);

    // The sound of a tone: 8000 Hz, mono, 16-bit signed little-endian.
    static QByteArray samples(Tone tone);

private:
    std::shared_ptr<AudioDevices> m_devices;
    AudioPlayback *m_output = nullptr;
    QIODevice *m_device = nullptr;
};
