/*
 * Synthesises the local talk tones as raw PCM and plays them on a playback output that is opened
 * on first use and then kept. render() turns a list of tone and pause steps into 16-bit
 * little-endian samples at the radio sample rate, and samples() picks the step list for each tone.
 * follow() maps a talk request's before and after state to a tone, and play() checks the setting
 * before writing the samples to the output's device.
 */
#include "radio/talktones.h"

#include "core/settingsstore.h"

#include <QIODevice>
#include <QtEndian>
#include <cmath>

namespace {

struct Beep
{
    double frequency; // 0 for a pause
    int ms;
};

QByteArray render(std::initializer_list<Beep> beeps)
{
    constexpr double Pi = 3.14159265358979323846;
    constexpr int Rate = RadioAudio::SampleRate;
    constexpr double Level = 0.35 * 32767;
    // At 8000 Hz the ramp is 32 samples: edge climbs from 0 to 1 over a step's first 32 samples,
    // falls over its last 32, and is capped at 1 in between.
    const int ramp = Rate * 4 / 1000; // 4 ms rise and fall: no clicks
    QByteArray bytes;
    for (const Beep &beep : beeps) {
        // A 50 ms step gives 400 samples; a pause step writes that many zero samples.
        const int count = Rate * beep.ms / 1000;
        for (int i = 0; i < count; ++i) {
            double value = 0;
            if (beep.frequency > 0) {
                const double edge = std::min({1.0, double(i) / ramp, double(count - i) / ramp});
                value = Level * edge * std::sin(2 * Pi * beep.frequency * i / Rate);
            }
            const qint16 sample = qToLittleEndian(qint16(std::lround(value)));
            bytes.append(reinterpret_cast<const char *>(&sample), sizeof sample);
        }
    }
    return bytes;
}

} // namespace

TalkTones::TalkTones(std::shared_ptr<AudioDevices> devices, QObject *parent)
    : QObject(parent), m_devices(devices ? std::move(devices) : AudioDevices::system())
{}

QByteArray TalkTones::samples(Tone tone)
{
    switch (tone) {
    case Tone::Start:
        return render({{880, 50}, {0, 20}, {1320, 70}});
    case Tone::End:
        return render({{1320, 50}, {0, 20}, {880, 70}});
    case Tone::Refused:
        return render({{420, 70}, {0, 50}, {420, 70}, {0, 50}, {420, 70}});
    }
    return {};
}

void TalkTones::follow(bool request, bool before, bool after)
{
    // Start plays only on a real change from not holding to holding; a request that ends without
    // the floor is refused, and a release while holding ends the talk.
    if (request && !before && after)
        play(Tone::Start);
    else if (request && !after)
        play(Tone::Refused);
    else if (!request && before)
        play(Tone::End);
}

void TalkTones::play(Tone tone)
{
    if (SettingsStore::value(SettingKey, QStringLiteral("on")) == QLatin1String("off"))
        return;
    // Created once with this object as its Qt parent, then reused for every tone.
    if (!m_output)
        m_output = m_devices->createPlayback(RadioAudio::format(), this);
    // The output stays open between tones, so that a tone starts at once.
    if (!m_device || !m_device->isOpen())
        m_device = m_output->start();
    // A null device means the output could not be opened: the tone is skipped, and the next play()
    // calls start() again.
    if (m_device)
        m_device->write(samples(tone));
}
