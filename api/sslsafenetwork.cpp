/*
 * Supplies the QML engine with network managers that handle TLS errors by peer certificate. The
 * errors are ignored only when the SHA-256 digest of the peer certificate appears in the trusted
 * list from the settings. Otherwise the host and digest are logged and the failure stands. The
 * list is read anew on every error, so a changed setting applies without a restart.
 */
#include "api/sslsafenetwork.h"

#include "core/logging.h"
#include "core/settingsstore.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>

SSLSafeNetworkAccessManager::SSLSafeNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{
    qRegisterMetaType<QNetworkReply *>("QNetworkReply*");
    qRegisterMetaType<QList<QSslError>>("QList<QSslError>");
    connect(this, &QNetworkAccessManager::sslErrors, this,
            &SSLSafeNetworkAccessManager::ignoreSSLErrors);
}

QStringList SSLSafeNetworkAccessManager::trustedFingerprints()
{
    // Colons and whitespace are stripped and the result lowercased, so "AB:CD ef" becomes
    // "abcdef", matching the lowercase hex that fingerprint() produces.
    static const QRegularExpression separators(QStringLiteral("[\\s:]"));
    QStringList out;
    const QString setting = SettingsStore::value(SettingsKey::TrustedCertificates);
    for (QString item : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        item.remove(separators);
        if (!item.isEmpty())
            out.append(item.toLower());
    }
    return out;
}

QString SSLSafeNetworkAccessManager::fingerprint(const QSslCertificate &certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

void SSLSafeNetworkAccessManager::ignoreSSLErrors(QNetworkReply *reply,
                                                  const QList<QSslError> &errors)
{
    const QSslCertificate peer = reply->sslConfiguration().peerCertificate();
    if (!peer.isNull() && trustedFingerprints().contains(fingerprint(peer))) {
        reply->ignoreSslErrors(errors);
        return;
    }
    qCWarning(lcApi) << "TLS errors for" << reply->url().host() << "- certificate"
                     << (peer.isNull() ? QStringLiteral("none") : fingerprint(peer))
                     << "is not trusted:" << errors;
}

QNetworkAccessManager *SSLSafeNetworkFactory::create(QObject *parent)
{
    return new SSLSafeNetworkAccessManager(parent);
}
