#pragma once

#include <QByteArray>
#include <QString>

// Files that answers link to, made on demand.
namespace Media {
// A few seconds of a phone call's sound (ring tone, then a voice-like
// warble), 8000 Hz mono 16-bit WAV. The same id always gives the same file.
QByteArray callRecording(qint64 callId);
// The insurance look-up's captcha: the digits drawn as an SVG picture.
QByteArray captchaSvg(const QString &digits);
// The card-authentication page and its final page ("validate_3DS").
QByteArray authenticationPage(const QString &ref, const QString &amount);
QByteArray validationPage(const QString &ref, bool accepted);
QString htmlEscape(const QString &text);
} // namespace Media
