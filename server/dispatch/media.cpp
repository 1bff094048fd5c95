/*
 * Builds response bodies in memory: a synthetic mono 16-bit 8 kHz WAV derived from a call id, an
 * SVG image of given digits, and two small French HTML pages for a payment confirmation step.
 * Caller text in the SVG and the authentication page goes through htmlEscape.
 */
#include "media.h"

#include <QtEndian>

#include <cmath>

namespace {

// WAV header fields and samples are little-endian, whatever the host order.
void appendLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void appendLe16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

QByteArray Media::callRecording(qint64 callId)
{
    constexpr int Rate = 8000;
    constexpr double Pi = 3.14159265358979323846;
    // For non-negative ids the recording lasts 3–5 s; id 7 gives 3 + 1 = 4 s, 32000 samples and
    // 64000 data bytes.
    const int seconds = 3 + int(callId % 3);
    const int samples = Rate * seconds;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / Rate;
        double v = 0;
        // The first 1.2 s hold a 0.8 s tone, then 0.4 s of silence.
        if (t < 1.2) {
            // French ring tone: 440 Hz, 1.5 s on; shortened here.
            v = t < 0.8 ? 0.35 * std::sin(2 * Pi * 440 * t) : 0;
        } else {
            // A voice-like warble whose pitch depends on the call.
            const double base = 140 + 15 * double(callId % 7);
            const double pitch = base * (1 + 0.08 * std::sin(2 * Pi * 3 * t));
            const double envelope = 0.5 + 0.5 * std::sin(2 * Pi * 2.5 * t);
            v = 0.3 * envelope *
                (std::sin(2 * Pi * pitch * t) + 0.4 * std::sin(4 * Pi * pitch * t));
        }
        // Peaks stay far inside 16 bits: the voice is at most 0.3 × 1.4 = 0.42, which becomes
        // about 11010. The cast through qint16 keeps the two's-complement bits.
        appendLe16(pcm, quint16(qint16(std::lround(v * 32767 * 0.8))));
    }
    QByteArray wav("RIFF");
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of fmt chunk and 8
    // of data header give 36, plus the samples.
    appendLe32(wav, quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    appendLe32(wav, 16);
    appendLe16(wav, 1); // PCM
    appendLe16(wav, 1); // mono
    appendLe32(wav, Rate);
    // The byte rate is rate × 1 channel × 2 bytes = 16000; the block align is 2 bytes and the
    // sample size is 16 bits.
    appendLe32(wav, Rate * 2);
    appendLe16(wav, 2);
    appendLe16(wav, 16);
    wav.append("data");
    appendLe32(wav, quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}

QByteArray Media::captchaSvg(const QString &digits)
{
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"180\" "
                                 "height=\"60\" viewBox=\"0 0 180 60\">"
                                 "<rect width=\"180\" height=\"60\" fill=\"#f2efe6\"/>"
                                 "<path d=\"M0 40 C40 10 80 55 180 20\" stroke=\"#9a8f7a\" "
                                 "stroke-width=\"2\" fill=\"none\"/>");
    for (int i = 0; i < digits.size(); ++i) {
        // Glyphs sit 28 px apart from x = 18, so six digits end at 158 inside the 180 px width.
        // They tilt alternately −10° and +12° about their own baseline point.
        const int x = 18 + i * 28;
        const int rotate = (i % 2 ? 12 : -10);
        svg += QStringLiteral(
                   "<text x=\"%1\" y=\"42\" font-family=\"DejaVu Sans, sans-serif\" "
                   "font-size=\"30\" fill=\"#2b3a55\" transform=\"rotate(%2 %1 42)\">%3</text>")
                   .arg(x)
                   .arg(rotate)
                   .arg(htmlEscape(digits.mid(i, 1)));
    }
    svg += QStringLiteral("</svg>");
    return svg.toUtf8();
}

QString Media::htmlEscape(const QString &text)
{
    return text.toHtmlEscaped();
}

QByteArray Media::authenticationPage(const QString &ref, const QString &amount)
{
    // ref is escaped once and fills both links through %2. The two-argument arg substitutes in one
    // pass, so a "%2" inside amount is not replaced again.
    const QString r = htmlEscape(ref);
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width\">"
               "<title>Authentification du paiement</title></head>"
               "<body style=\"font-family:sans-serif;text-align:center\">"
               "<h2>Authentification 3-D Secure</h2>"
               "<p>Montant : %1 €</p><p>Confirmez-vous ce paiement ?</p>"
               "<p><a id=\"accept\" href=\"/validate_3DS?ref=%2&amp;answer=accept\">Valider</a> "
               "&nbsp; <a id=\"refuse\" "
               "href=\"/validate_3DS?ref=%2&amp;answer=refuse\">Refuser</a></p>"
               "</body></html>")
        .arg(htmlEscape(amount), r)
        .toUtf8();
}

QByteArray Media::validationPage(const QString &ref, bool accepted)
{
    // The script's getReturnCode yields "0#" plus the reference when accepted and "2#" plus it
    // when refused.
    const QString code = (accepted ? QStringLiteral("0#") : QStringLiteral("2#")) + ref;
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\">"
               "<title>Paiement</title>"
               "<script>function getReturnCode() { return \"%1\"; }</script></head>"
               "<body style=\"font-family:sans-serif;text-align:center\"><p>%2</p></body></html>")
        .arg(code,
             accepted ? QStringLiteral("Paiement accepté.") : QStringLiteral("Paiement refusé."))
        .toUtf8();
}
