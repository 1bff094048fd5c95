/*
 * Stores and checks passwords as PBKDF2-HMAC-SHA256 strings. hash draws a fresh 16-byte salt,
 * derives a 32-byte key and writes the iteration count, salt and key, the last two in hex. verify
 * splits such a string, derives again with its salt and count, and compares the keys in constant
 * time.
 */
#include "passwords.h"

#include <QRandomGenerator>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(32, Qt::Uninitialized);
    // OpenSSL returns 1 on success; any other result yields an empty array, and verify treats an
    // empty key as a mismatch.
    if (PKCS5_PBKDF2_HMAC(secret.constData(), secret.size(),
                          reinterpret_cast<const unsigned char *>(salt.constData()), salt.size(),
                          iterations, EVP_sha256(), key.size(),
                          reinterpret_cast<unsigned char *>(key.data())) != 1)
        return QByteArray();
    return key;
}

} // namespace

QString Passwords::hash(const QString &password, int iterations)
{
    QByteArray salt(16, Qt::Uninitialized);
    // Four 32-bit words from the system generator fill exactly the 16 salt bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()),
             QString::fromLatin1(derive(password, salt, iterations).toHex()));
}

bool Passwords::verify(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // The count comes from stored text, so it is bounded to 1 through 10,000,000 before any
    // derivation runs.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    const QByteArray actual =
        derive(password, QByteArray::fromHex(parts.at(2).toLatin1()), iterations);
    return !actual.isEmpty() && expected.size() == actual.size() &&
           CRYPTO_memcmp(expected.constData(), actual.constData(), size_t(actual.size())) == 0;
}
