// Writes the offer sound, a two-note chime, as a WAV file (16-bit PCM, mono,
// 22050 Hz). The recipe: a first note of 880 Hz for 180 ms, then 1320 Hz for
// 270 ms; each note starts with a 5 ms rise, decays exponentially (time
// constant a quarter of its length) and carries its octave at a fifth of its
// level; the peak stands at -3 dBFS.
//   makeofferwav OUTPUT.wav
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

void appendNote(std::vector<double> &samples, double frequency, double seconds)
{
    const int count = static_cast<int>(seconds * Rate);
    const double rise = 0.005 * Rate;
    const double decay = count / 4.0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double envelope = std::min(1.0, i / rise) * std::exp(-i / decay);
        const double tone =
            std::sin(2 * Pi * frequency * t) + 0.2 * std::sin(2 * Pi * 2 * frequency * t);
        samples.push_back(envelope * tone);
    }
}

void put(std::FILE *f, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), f);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeofferwav OUTPUT.wav\n");
        return 2;
    }
    std::vector<double> samples;
    appendNote(samples, 880.0, 0.18);
    appendNote(samples, 1320.0, 0.27);
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::fabs(s));
    const double gain = std::pow(10.0, -3.0 / 20.0) * 32767.0 / peak;

    std::FILE *f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fputs("RIFF", f);
    put(f, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", f);
    put(f, 16, 4);       // format chunk size
    put(f, 1, 2);        // PCM
    put(f, 1, 2);        // mono
    put(f, Rate, 4);     // sample rate
    put(f, Rate * 2, 4); // bytes per second
    put(f, 2, 2);        // block align
    put(f, 16, 2);       // bits per sample
    std::fputs("data", f);
    put(f, dataBytes, 4);
    for (double s : samples)
        put(f, static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(s * gain))), 2);
    return std::fclose(f) == 0 ? 0 : 1;
}
