#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QSslError>
#include <QStringList>

class QNetworkReply;
class QSslCertificate;

// Network access of the QML engine (images, resources, scripts' requests).
// Certificate errors are ignored only for a server whose certificate's SHA-256
// fingerprint is listed in the setting "trusted_certificates" (comma-separated
// hexadecimal, colons and case ignored); any other certificate error fails the
// transfer as usual. The native API transport does not use these managers.
class SSLSafeNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit SSLSafeNetworkAccessManager(QObject *parent = nullptr);

    static QStringList trustedFingerprints();
    static QString fingerprint(const QSslCertificate &certificate);

public slots:
    void ignoreSSLErrors(QNetworkReply *reply, const QList<QSslError> &errors);
};

class SSLSafeNetworkFactory : public QObject, public QQmlNetworkAccessManagerFactory
{
    Q_OBJECT
public:
    using QObject::QObject;
    QNetworkAccessManager *create(QObject *parent) override;
};
