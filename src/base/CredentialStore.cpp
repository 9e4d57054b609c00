#include "CredentialStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace {

// Runs a keychain job to its end or the time-out; true when it finished
// without error. `onDone` sees the finished job. A job that outlives the wait
// deletes itself when it finally ends, and nothing of this call hears of it.
bool runJob(QKeychain::Job *job, int timeoutMs,
            const std::function<void(QKeychain::Job *)> &onDone = {})
{
    if (!QCoreApplication::instance()) {
        delete job;
        return false;
    }
    bool finished = false;
    bool ok = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *j) {
        finished = true;
        ok = j->error() == QKeychain::NoError;
        if (ok && onDone)
            onDone(j);
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished && ok;
}

} // namespace

CredentialStore::CredentialStore(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

std::optional<QString> CredentialStore::read(const QString &key) const
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    QString secret;
    const auto take = [&secret](QKeychain::Job *j) {
        secret = static_cast<QKeychain::ReadPasswordJob *>(j)->textData();
    };
    if (!runJob(job, m_timeoutMs, take))
        return std::nullopt;
    return secret;
}

bool CredentialStore::write(const QString &key, const QString &secret) const
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(secret);
    return runJob(job, m_timeoutMs);
}

bool CredentialStore::remove(const QString &key) const
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    return runJob(job, m_timeoutMs);
}
