#pragma once
// Salted, slow password hashes (PBKDF2-HMAC-SHA256) for the logins that the
// embedded database keeps itself.

#include <QByteArray>
#include <QString>

struct PasswordHash {
    static constexpr int kIterations = 120000;

    QByteArray salt;
    QByteArray hash;
    int iterations = kIterations;

    static PasswordHash make(const QString &password);
    bool matches(const QString &password) const;
};
