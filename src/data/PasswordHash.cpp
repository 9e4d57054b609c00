/*
 * Makes a salted hash of a new password, and checks a typed one by deriving it again with the
 * stored salt and iteration count and comparing the two results.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, 32);
}

} // namespace

PasswordHash PasswordHash::make(const QString &password)
{
    PasswordHash h;
    h.salt.resize(16);
    // Four 32-bit words fill exactly the 16 bytes sized above; a change of one needs the other.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(h.salt.data()), 4);
    h.hash = derive(password, h.salt, h.iterations);
    return h;
}

bool PasswordHash::matches(const QString &password) const
{
    if (salt.isEmpty() || hash.isEmpty() || iterations <= 0)
        return false;
    const QByteArray other = derive(password, salt, iterations);
    if (other.size() != hash.size())
        return false;
    // Differences gather over the full length, with no early exit, so the time taken does not show
    // where they begin.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < hash.size(); ++i)
        diff |= static_cast<unsigned char>(hash[i] ^ other[i]);
    return diff == 0;
}
