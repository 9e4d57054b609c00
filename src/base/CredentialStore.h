#pragma once
// Secrets of the workstation in the platform's credential store (the desktop
// keyring through QtKeychain). Calls wait for the store's answer, a few
// seconds at most; a store that does not answer keeps nothing.

#include <QString>

#include <optional>

class CredentialStore {
public:
    explicit CredentialStore(QString service = QStringLiteral("Hox2"), int timeoutMs = 5000);

    // The stored secret, or nothing when none is stored or the store is out of reach.
    std::optional<QString> read(const QString &key) const;
    bool write(const QString &key, const QString &secret) const;
    bool remove(const QString &key) const;

private:
    QString m_service;
    int m_timeoutMs;
};
