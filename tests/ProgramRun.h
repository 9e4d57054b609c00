#pragma once
// A run of the program over a fresh database of a backend, for the window
// tests: a working folder with the scripts and Deployment.ini, the
// workstation's settings and the session started as the program starts it
// (the PostgreSQL cluster's login made the administrator there).

#include "TestDatabases.h"

#include "base/Deployment.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/SqlHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

struct ProgramRun {
    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> pg;
    std::unique_ptr<WorkstationSettings> settings;
    std::unique_ptr<Session> session;

    ~ProgramRun() { session.reset(); }

    QString workFolder() const { return dir.filePath(QStringLiteral("work")); }

    bool start(const QString &backend)
    {
        const QString work = workFolder();
        QDir().mkpath(work);
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), QDir(work).filePath(QStringLiteral("Sql")));
        QString password = QStringLiteral("sa-default");
        if (backend == QLatin1String("postgres")) {
            pg = std::make_unique<TestDatabase>(backend, QStringLiteral("dax"));
            password = pg->settings().password;
        }
        QFile ini(QDir(work).filePath(Deployment::fileName()));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write("[Deployment]\nDefaultPassword=" + password.toUtf8() + "\n");
        ini.close();
        settings = std::make_unique<WorkstationSettings>(Deployment::load(work), work);
        if (pg) {
            settings->setServer(pg->settings().server);
            settings->setLastUser(pg->settings().user);
        }
        session = std::make_unique<Session>(*settings);
        if (!session->startDm2())
            return false;
        if (pg)
            exec(QStringLiteral("UPDATE Access SET Login = ? WHERE ID_Access = 1"), {pg->settings().user});
        return session->startDm1();
    }
    void exec(const QString &sql, const QVariantList &params = {}) { session->sql().ExecSql(sql, params); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return session->sql().QueryValue(sql, params); }
    int count(const QString &from) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + from).toInt(); }
};
