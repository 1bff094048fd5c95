/*
 * Checks that network access managers from SSLSafeNetworkFactory accept a self-signed certificate
 * only when its SHA-256 fingerprint is listed in the TrustedCertificates setting. It also checks
 * that the HTTP transport does not honour that list. SelfSignedServer answers each complete HTTPS
 * request on loopback with a fixed JSON body, and init clears the settings so each test starts
 * with no trusted fingerprints.
 */
#include "api/http.h"
#include "api/sslsafenetwork.h"
#include "core/settingsstore.h"

#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtConcurrent>
#include <QtTest>

// A loopback HTTPS server with a self-signed certificate.
class SelfSignedServer : public QTcpServer
{
public:
    // Loads the certificate and key from the test data folder and listens on a free loopback port.
    // If the certificate file fails to open, the member stays null, which the test checks through
    // certificate().
    SelfSignedServer()
    {
        QFile cert(QStringLiteral(TEST_DATA_DIR "/selfsigned.crt"));
        QFile key(QStringLiteral(TEST_DATA_DIR "/selfsigned.key"));
        if (cert.open(QIODevice::ReadOnly))
            m_certificate = QSslCertificate(&cert, QSsl::Pem);
        if (key.open(QIODevice::ReadOnly))
            m_key = QSslKey(&key, QSsl::Rsa, QSsl::Pem);
        listen(QHostAddress::LocalHost, 0);
    }
    QSslCertificate certificate() const { return m_certificate; }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

protected:
    // Each connection gets its own QSslSocket, parented to the server so it is freed with it, and
    // starts the TLS handshake as the server side. The answer's Content-Length of 15 covers the
    // 13-character JSON body plus its trailing CRLF.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        connect(socket, &QSslSocket::readyRead, socket, [socket] {
            // Waits until a read carries the blank line that ends the request headers; any body is
            // ignored, and the connection closes after the one answer.
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 15\r\nConnection: close\r\n\r\n{\"data\":\"ok\"}\r\n");
            socket->disconnectFromHost();
        });
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

class TestSslSafeNetwork : public QObject
{
    Q_OBJECT

    static QString colonHex(const QSslCertificate &certificate)
    {
        // Formats the fingerprint as upper-case hex bytes joined by colons, the form this test
        // writes into the setting.
        return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':'))
            .toUpper();
    }

    static QSslCertificate otherCertificate()
    {
        // A second certificate, used as a listed entry that does not match the server.
        QFile file(QStringLiteral(TEST_DATA_DIR "/other.crt"));
        file.open(QIODevice::ReadOnly);
        return QSslCertificate(&file, QSsl::Pem);
    }

private slots:
    void init() { QFile::remove(SettingsStore::filePath()); }

    // The rows are: nothing listed, only another certificate listed, and the other fingerprint
    // together with the server's, separated by a comma with spaces around it, which must still be
    // matched.
    void certificateErrorsIgnoredOnlyForListedFingerprints_data()
    {
        QTest::addColumn<QString>("trusted");
        QTest::addColumn<bool>("loads");
        QTest::newRow("nothing listed") << QString() << false;
        QTest::newRow("another certificate listed") << QStringLiteral("other") << false;
        QTest::newRow("listed with colons, upper case, among others")
            << QStringLiteral("listed") << true;
    }
    void certificateErrorsIgnoredOnlyForListedFingerprints()
    {
        QFETCH(QString, trusted);
        QFETCH(bool, loads);
        SelfSignedServer server;
        QVERIFY(!server.certificate().isNull());
        const QString other = colonHex(otherCertificate());
        if (trusted == QLatin1String("other"))
            SettingsStore::setValue(SettingsKey::TrustedCertificates, other);
        else if (trusted == QLatin1String("listed"))
            SettingsStore::setValue(SettingsKey::TrustedCertificates,
                                    other + QStringLiteral(" , ") + colonHex(server.certificate()));

        SSLSafeNetworkFactory factory;
        QObject owner;
        // The factory must return an SSLSafeNetworkAccessManager parented to the given owner, so
        // the manager's lifetime follows the owner's.
        QNetworkAccessManager *manager = factory.create(&owner);
        QVERIFY(qobject_cast<SSLSafeNetworkAccessManager *>(manager));
        QCOMPARE(manager->parent(), &owner);

        QNetworkReply *reply = manager->get(QNetworkRequest(QUrl(server.url() + "/image.png")));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        // Without a matching entry the certificate errors are not ignored, and the reply ends with
        // SslHandshakeFailedError instead of loading.
        if (loads) {
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QVERIFY(reply->readAll().contains("ok"));
        } else {
            QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        }
    }

    // Even with the server's fingerprint listed, HTTP::request against it fails with
    // NETWORKTIMEOUT, so the list applies only to managers from the factory.
    void nativeTransportVerifiesCertificates()
    {
        SelfSignedServer server;
        SettingsStore::setValue(SettingsKey::TrustedCertificates, colonHex(server.certificate()));
        const QString url = server.url();
        auto future = QtConcurrent::run([url] {
            return HTTP(2000).request({{"p", "x"}}, {}, url);
        });
        // The test thread keeps processing events while it waits, because the SelfSignedServer
        // lives on this thread and must accept and serve the connection itself.
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCOMPARE(future.result().value("custom").toString(), QStringLiteral("NETWORKTIMEOUT"));
    }
};

QTEST_GUILESS_MAIN(TestSslSafeNetwork)
#include "tst_sslsafenetwork.moc"
