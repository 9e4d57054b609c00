/*
 * Makes a backup from the command line and reports the outcome as an exit status. run builds the
 * connection from the workstation's settings and then takes one of two paths: an embedded database
 * is copied as a file and that is all, while a server's database is first copied into an embedded
 * file and then dumped by pg_dump. dump and restoreDump both go through runClient, which starts
 * the PostgreSQL program and returns an empty string for success or the text of the problem.
 */
#include "BackupCommand.h"

#include "base/Deployment.h"
#include "base/Folders.h"
#include "base/WorkstationSettings.h"
#include "data/Backup.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

namespace BackupCommand {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("BackupCommand", text);
}

int fail(const QString &text)
{
    // Errors go to stderr and the success lines of run to stdout, so a timer's log can tell them
    // apart.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return 1;
}

// pg_dump's ".pgpass" line field: backslash and colon escaped.
QString passField(QString v)
{
    // Backslashes come first: doubled after the colons, they would include the ones just added.
    // The value a:b\c becomes a\:b\\c.
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u':', QStringLiteral("\\:"));
    return v;
}

// Runs a client program of PostgreSQL (pg_dump, pg_restore) against the
// server of `cs` with `args`; empty when it succeeded, else what went wrong.
// The login's password reaches it in a file only its owner reads, never on
// its command line or in its environment; without one, the user's own
// ".pgpass" answers.
QString runClient(const QString &program, const ConnectionSettings &cs, const QStringList &args)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return tr("Програму %1 не знайдено (пакунок postgresql-client).").arg(program);
    QString host = cs.server.trimmed();
    QString port = QStringLiteral("5432");
    // Splits off a port: db1:5433 gives host db1 and port 5433, while db1 alone keeps 5432. A text
    // ending in ] has its last colon inside the brackets, so it is left whole.
    const qsizetype colon = host.lastIndexOf(u':');
    if (colon > 0 && !host.endsWith(u']')) {
        port = host.mid(colon + 1);
        host.truncate(colon);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Its destructor deletes the file on every return. Being declared before the process, it
    // outlives the client that reads it.
    QTemporaryFile pass(QDir::temp().filePath(QStringLiteral("hox2-pgpass-XXXXXX")));
    if (!cs.password.isEmpty()) {
        if (!pass.open())
            return tr("Не вдалося підготувати пароль для %1.").arg(program);
        // Narrowed before the password is written. On Unix libpq also ignores a password file that
        // the group or others may access.
        pass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // libpq takes the password only from a line whose host, port, database and user match the
        // connection, so these must be the same values the options below pass.
        pass.write((QStringList{passField(host), passField(port), passField(cs.database),
                                passField(cs.user), passField(cs.password)}.join(u':') + u'\n').toUtf8());
        // Flushes the line before the client starts; closing does not delete a QTemporaryFile.
        pass.close();
        env.insert(QStringLiteral("PGPASSFILE"), pass.fileName());
    }
    // With an empty mode the client keeps whatever PGSSLMODE the inherited environment holds.
    if (const QString ssl = Server::sslModeFor(cs, host); !ssl.isEmpty())
        env.insert(QStringLiteral("PGSSLMODE"), ssl);
    if (!cs.sslRootCert.isEmpty())
        env.insert(QStringLiteral("PGSSLROOTCERT"), cs.sslRootCert);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // --no-password makes the client fail instead of prompting, as an unattended run has nobody to
    // answer.
    p.start(path, QStringList{QStringLiteral("--no-password"), QStringLiteral("--host=") + host,
                              QStringLiteral("--port=") + port, QStringLiteral("--username=") + cs.user}
                      + args);
    p.closeWriteChannel();
    // -1 sets no time limit, since a large database may take long. The result is also false when
    // the program could not be started.
    const bool finished = p.waitForFinished(-1);
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return tr("%1 не виконав роботу з базою даних сервера %2.").arg(program, cs.server)
            + (said.isEmpty() ? QString() : u' ' + said);
    }
    return QString();
}

} // namespace

// The server's database in pg_dump's custom format, written under a
// temporary name and put in place when pg_dump succeeded. Empty when done,
// else what went wrong.
QString dump(const ConnectionSettings &cs, const QString &target)
{
    const QString part = target + QStringLiteral(".part");
    // Clears what a broken-off run may have left under this name.
    QFile::remove(part);
    const QString problem = runClient(QStringLiteral("pg_dump"), cs,
                                      {QStringLiteral("--format=custom"), QStringLiteral("--file=") + part,
                                       QStringLiteral("--dbname=") + cs.database});
    if (!problem.isEmpty()) {
        QFile::remove(part);
        return problem;
    }
    // QFile::rename does not overwrite, so an earlier dump has to go first. This waits until
    // pg_dump has succeeded; a failed pg_dump leaves the earlier file in place.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return tr("Файл «%1» не вдалося записати.").arg(QDir::toNativeSeparators(target));
    }
    return QString();
}

QString restoreDump(const ConnectionSettings &cs, const QString &dump)
{
    // --clean drops the existing objects before recreating them, and --if-exists keeps an absent
    // one from being an error. --single-transaction undoes it all on failure, and --no-owner
    // leaves the objects to the login that restores.
    return runClient(QStringLiteral("pg_restore"), cs,
                     {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                      QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + cs.database, dump});
}

QString dumpFileOf(const QString &file)
{
    return file + QStringLiteral(".dump");
}

int run(const QStringList &arguments)
{
    // Element 1 is the switch and element 2 the file; a relative name counts from the current
    // directory.
    const QString target = QFileInfo(arguments.value(2)).absoluteFilePath();
    const QString work = Folders::data();
    WorkstationSettings settings(Deployment::load(work), work);
    settings.setReadOnly(true);
    ConnectionSettings cs;
    cs.server = settings.server();
    cs.user = settings.lastUser();
    cs.password = settings.password();
    cs.localFile = QDir(work).filePath(Connection::localFileName());
    cs.defaultPassword = settings.deployment().defaultPassword;
    cs.sslMode = settings.sslMode();
    cs.sslRootCert = settings.sslRootCert();
    const QString shown = QDir::toNativeSeparators(target);
    try {
        // An embedded database ends within this branch, so it needs no PostgreSQL programs.
        if (Server::isLocal(cs.server)) {
            if (!QFileInfo::exists(cs.localFile))
                return fail(tr("Бази даних «%1» немає.").arg(QDir::toNativeSeparators(cs.localFile)));
            Backup::backupFile(cs.localFile, target);
            std::printf("%s\n", tr("Резервну копію збережено й перевірено: %1").arg(shown).toLocal8Bit().constData());
            return 0;
        }
        const auto server = Server::create(cs);
        // Comes before the dump and stays on disk if pg_dump then fails, although the status is 1.
        Backup::backupServer(*server, target, work, cs.defaultPassword);
        std::printf("%s\n", tr("Резервну копію збережено й перевірено: %1").arg(shown).toLocal8Bit().constData());
    } catch (const DbError &e) {
        return fail(e.message());
    } catch (const std::exception &) {
        return fail(tr("Резервну копію не зроблено."));
    }
    const QString dump = dumpFileOf(target);
    // Qualified because the local string dump hides the function of that name.
    const QString problem = BackupCommand::dump(cs, dump);
    if (!problem.isEmpty())
        return fail(problem);
    std::printf("%s\n", tr("Копію pg_dump збережено: %1").arg(QDir::toNativeSeparators(dump)).toLocal8Bit().constData());
    return 0;
}

} // namespace BackupCommand
