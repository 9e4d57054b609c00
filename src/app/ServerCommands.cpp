/*
 * Runs three database jobs from the terminal: setting up a server, dropping a database, and
 * copying between an embedded file and a server. isCommand looks for a command's name among the
 * raw arguments; run then picks the handler by the first argument after the program's name. A
 * handler checks its arguments, asks for logins through ask, and hands the work to ServerSetup or
 * DatabaseCopy. Prompts, progress and errors go to the standard error, results to the standard
 * output. The exit status is 0 when done, 1 when the work failed with DbError, 2 when the command
 * was malformed, unanswered, unconfirmed or refused beforehand.
 */
#include "ServerCommands.h"

#include "base/Deployment.h"
#include "data/Connection.h"
#include "data/DatabaseCopy.h"
#include "data/DbError.h"
#include "data/NewDatabaseFile.h"
#include "base/OutputFile.h"
#include "data/ServerSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <optional>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

// Free functions have no QObject::tr, so the translation context is named here; changing it would
// lose the existing translations.
QString tr(const char *text)
{
    return QCoreApplication::translate("ServerCommands", text);
}

// A prompt or a progress line has no newline at its end, hence the flush.
void say(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// One line of the standard input, asked with `prompt`; without echo when
// `secret` and the input is a terminal. nullopt at the end of the input.
std::optional<QString> ask(const QString &prompt, bool secret = false)
{
    say(prompt);
    // A pipe or a file has no echo to switch off, so the terminal calls are left out for it.
    const bool terminal = isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (secret && terminal) {
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also drops what was typed before the echo went off, so early keys don't become
        // part of the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    // A last line without a newline still counts as read. The result is only tested after the echo
    // is back, so the end of the input can't leave the terminal silent.
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (secret && terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The Enter that ended the secret wasn't echoed, so the cursor still stands on the
        // prompt's line.
        say(QStringLiteral("\n"));
    }
    if (!got)
        return std::nullopt;
    // Input with CRLF line ends keeps its '\r' after getline; it would become part of a password,
    // which isn't trimmed later.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.c_str());
}

// One side of a copy. `shown` is the name used in messages; it keeps the final path even when
// copyDatabase points settings.localFile at a temporary file.
struct Endpoint {
    ConnectionSettings settings;
    bool file = false;
    QString shown;
};

// "(local)", a path of a file, or a server HOST[:PORT].
Endpoint endpointOf(const QString &text, const QString &workFolder, const QString &defaultPassword)
{
    Endpoint e;
    const bool local = Server::isLocal(text);
    // HOST:5433 is a server; ./office and office.db are files even before they exist, so a copy
    // can create them. A bare name such as office is a file only if one is there.
    const bool path = text.contains(u'/') || text.contains(u'\\') || text.endsWith(QLatin1String(".db"))
        || QFileInfo(text).isFile();
    if (local || path) {
        e.file = true;
        e.settings.server = QStringLiteral("(local)");
        // "(local)" is looked up in the working folder, but a relative path is taken from the
        // process's current directory.
        e.settings.localFile = local ? QDir(workFolder).filePath(Connection::localFileName())
                                     : QFileInfo(text).absoluteFilePath();
        e.settings.defaultPassword = defaultPassword;
        e.shown = QDir::toNativeSeparators(e.settings.localFile);
    } else {
        e.settings.server = text.trimmed();
        e.shown = e.settings.server;
    }
    return e;
}

// Fills in the login and password of one side; false when the input ends first. A blank login
// means "sa" for a file, while a server has no default and keeps it empty. The login is trimmed,
// the password is kept as typed.
bool askLogin(Endpoint &e, bool newFile)
{
    const QString def = e.file ? QStringLiteral("sa") : QString();
    const auto user = ask(def.isEmpty() ? tr("Логін для %1: ").arg(e.shown)
                                        : tr("Логін для %1 [%2]: ").arg(e.shown, def));
    if (!user)
        return false;
    e.settings.user = user->trimmed().isEmpty() ? def : user->trimmed();
    const auto password = ask(newFile ? tr("Пароль логіну %1 нового файлу: ").arg(e.settings.user)
                                      : tr("Пароль логіну %1: ").arg(e.settings.user),
                              true);
    if (!password)
        return false;
    e.settings.password = *password;
    if (newFile)
        e.settings.defaultPassword = *password; // the new file's "sa"
    return true;
}

// The server administrator's login (postgres unless another is typed) and
// password; false when the input ends first.
bool askServerAdmin(ServerSetupRequest &rq)
{
    // rq.server must be set before the call, since the prompt shows it.
    const auto admin = ask(tr("Логін адміністратора сервера %1 [postgres]: ").arg(rq.server));
    if (!admin)
        return false;
    rq.adminUser = admin->trimmed().isEmpty() ? QStringLiteral("postgres") : admin->trimmed();
    const auto password = ask(tr("Пароль адміністратора %1: ").arg(rq.adminUser), true);
    if (!password)
        return false;
    rq.adminPassword = *password;
    return true;
}

// Asks for everything before contacting the server, so leaving at a prompt changes nothing.
int initServer(const QStringList &args, const QString &workFolder)
{
    if (args.size() < 3) {
        say(tr("Вкажіть сервер: hox2 --init-server HOST[:PORT]\n"));
        return 2;
    }
    ServerSetupRequest rq;
    rq.server = args.at(2);
    rq.workFolder = workFolder;
    if (!askServerAdmin(rq))
        return 2;
    const auto owner = ask(tr("Логін власника бази даних (адміністратора програми): "));
    // Each question is asked only if the one before was answered, so an empty `again` stands for
    // the input ending at any of the three.
    const auto ownerPassword = owner ? ask(tr("Пароль власника: "), true) : std::nullopt;
    const auto again = ownerPassword ? ask(tr("Пароль власника ще раз: "), true) : std::nullopt;
    if (!again)
        return 2;
    if (*again != *ownerPassword) {
        say(tr("Паролі власника не збігаються; нічого не змінено.\n"));
        return 2;
    }
    rq.ownerLogin = *owner;
    rq.ownerPassword = *ownerPassword;
    try {
        const ServerSetupResult result = ServerSetup::run(rq, [](const QString &step) { say(step + u'\n'); });
        std::printf("%s\n", ServerSetup::summary(rq, result).toLocal8Bit().constData());
        return 0;
    } catch (const DbError &e) {
        say(e.message() + u'\n');
        return 1;
    }
}

// Takes exactly two arguments after the command, and has the name typed again before ServerSetup
// is called.
int dropDatabase(const QStringList &args, const QString &workFolder)
{
    if (args.size() != 4) {
        say(tr("Вкажіть сервер і базу даних: hox2 --drop-database ХОСТ[:ПОРТ] БАЗА\n"));
        return 2;
    }
    ServerSetupRequest rq;
    rq.server = args.at(2);
    rq.database = args.at(3);
    rq.workFolder = workFolder;
    if (!askServerAdmin(rq))
        return 2;
    const auto again = ask(tr("Базу даних %1 на сервері %2 буде видалено з усіма даними. Щоб підтвердити, введіть "
                              "її назву ще раз: ")
                               .arg(rq.database, rq.server));
    // Spaces around the typed name are forgiven, but its case must match.
    if (!again || again->trimmed() != rq.database) {
        say(tr("Назву не підтверджено; нічого не змінено.\n"));
        return 2;
    }
    try {
        const ServerSetupResult result = ServerSetup::dropDatabase(rq, [](const QString &step) { say(step + u'\n'); });
        // Finding nothing to drop is not an error: the run reports it and still ends with 0.
        std::printf("%s\n", (result.changed() ? result.changes.join(u'\n')
                                               : tr("Нічого не змінено: бази даних %1 на сервері %2 немає.")
                                                     .arg(rq.database, rq.server))
                                .toLocal8Bit()
                                .constData());
        return 0;
    } catch (const DbError &e) {
        say(e.message() + u'\n');
        return 1;
    }
}

// Copies between one file and one server. What can be refused without a login is checked first,
// then the logins are asked, both sides opened, the target's tables prepared and the rows copied.
// A new target file gets its real name as the last step.
int copyDatabase(const QStringList &args, const QString &workFolder)
{
    QStringList rest = args.mid(2);
    // --force may stand anywhere after the command; it is taken out so that just FROM and TO are
    // left to count.
    const bool force = rest.removeAll(QStringLiteral("--force")) > 0;
    if (rest.size() != 2) {
        say(tr("Вкажіть, звідки і куди: hox2 --copy-database FROM TO [--force]\n"));
        return 2;
    }
    const QString defaultPassword = Deployment::load(workFolder).defaultPassword;
    Endpoint from = endpointOf(rest.at(0), workFolder, defaultPassword);
    Endpoint to = endpointOf(rest.at(1), workFolder, defaultPassword);
    if (from.file == to.file) {
        say(tr("Копіювати можна з файлу бази даних на сервер або з сервера у файл.\n"));
        return 2;
    }
    if (from.file && !QFileInfo(from.settings.localFile).isFile()) {
        say(tr("Файлу %1 немає.\n").arg(from.shown));
        return 2;
    }
    // To SQLite a zero-length file is a valid empty database, so opening it would not reveal the
    // mistake.
    if (from.file && QFileInfo(from.settings.localFile).size() == 0) {
        say(tr("Файл %1 порожній: копіювати з нього нічого. Файл не змінено.\n").arg(from.shown));
        return 2;
    }
    from.settings.readOnly = from.file; // the source is only read
    const bool newFile = to.file && !QFileInfo(to.settings.localFile).exists();
    if (newFile) {
        // Asked before the logins, so nobody types passwords for a file that can't be written.
        const QString refused = OutputFile::refusal(to.settings.localFile, false);
        if (!refused.isEmpty()) {
            say(refused + u'\n');
            return 2;
        }
    }
    // A script must supply its lines in this order: source login, source password, target login,
    // target password.
    if (!askLogin(from, false) || !askLogin(to, newFile))
        return 2;
    // A new file is built under a temporary name and named only when checked.
    std::optional<NewDatabaseFile> building;
    if (newFile) {
        building.emplace(to.settings.localFile);
        // Only the connection sees the temporary path; messages go on using to.shown.
        to.settings.localFile = building->buildPath();
    }

    Connection source(QStringLiteral("hox2-copy-from-"));
    Connection target(QStringLiteral("hox2-copy-to-"));
    try {
        // The inner handlers replace the driver's text with one naming the side and the login; the
        // outer handler prints it and returns 1.
        try {
            source.open(from.settings);
        } catch (const DbError &) {
            throw DbError(tr("Не вдалося увійти в %1 як %2: невірний логін чи пароль, або база недоступна.")
                              .arg(from.shown, from.settings.user));
        }
        try {
            target.open(to.settings);
        } catch (const DbError &) {
            throw DbError(tr("Не вдалося увійти в %1 як %2: невірний логін чи пароль, або база недоступна.")
                              .arg(to.shown, to.settings.user));
        }
        say(tr("Підготовка таблиць у %1\n").arg(to.shown));
        try {
            DatabaseCopy::prepare(target, workFolder);
        } catch (const DbError &) {
            throw DbError(tr("Не вдалося створити таблиці програми в %1: у логіну %2 немає прав власника.")
                              .arg(to.shown, to.settings.user));
        }
        QElapsedTimer clock;
        clock.start();
        QString lastTable;
        const auto progress = [&](const CopyProgress &p) {
            // With 300 of 1200 rows done, percent is 25 and bar is 5: five '#' and fifteen spaces.
            // A copy without rows shows 100 instead of dividing by zero.
            const int percent = p.rowsTotal > 0 ? int(p.rowsDone * 100 / p.rowsTotal) : 100;
            const int bar = percent / 5;
            // An empty table name outside indexing marks the checking stage.
            const QString what = p.indexing ? tr("індекси") : p.table.isEmpty() ? tr("перевірка") : p.table;
            // '\r' redraws the same line, and the spaces at its end cover what is left of a longer
            // table name.
            say(QStringLiteral("\r[%1%2] %3% %4 (%5/%6)          ")
                    .arg(QString(bar, u'#'), QString(20 - bar, u' '))
                    .arg(percent)
                    .arg(what)
                    .arg(p.tableIndex)
                    .arg(p.tableCount));
            // True lets the copy go on; there is no cancelling from here.
            return true;
        };
        const CopyResult result = DatabaseCopy::copy(source.server(), source.oleDb(), target.server(), target.oleDb(),
                                                     {force, progress});
        say(QStringLiteral("\n"));
        // The login that moved the office onto the server stays its administrator.
        if (!to.file && ServerSetup::ensureAdministrator(target.oleDb(), to.settings.user))
            say(tr("Логін %1 внесено до користувачів програми як адміністратора.\n").arg(to.settings.user.toLower()));
        for (const TableCheck &c : result.tables)
            std::printf("%-16s %10lld  %s\n", c.table.toUtf8().constData(), static_cast<long long>(c.targetRows),
                        c.targetSum.toLatin1().constData());
        // The clock was started after the logins and the table preparation, so neither is counted.
        const double seconds = clock.elapsed() / 1000.0;
        std::printf("%s\n", tr("Скопійовано %1 рядків з %2 таблиць за %3 с; перевірка збігається з джерелом.")
                                .arg(result.rows)
                                .arg(result.tables.size())
                                .arg(seconds, 0, 'f', 1)
                                .toLocal8Bit()
                                .constData());
        // The target must be closed before putInPlace, which gives the finished file its real
        // name. A failure there is still caught below and gives status 1.
        source.close();
        target.close();
        if (building)
            building->putInPlace();
        return 0;
    } catch (const DbError &e) {
        say(QStringLiteral("\n") + e.message() + u'\n');
        source.close();
        target.close();
        return 1;
    }
}

} // namespace

namespace ServerCommands {

// Works on plain argv, so it can be called before a QCoreApplication exists. It accepts the name
// in any position, while run looks at the first argument only.
bool isCommand(int argc, char **argv)
{
    for (int k = 1; k < argc; ++k)
        if (qstrcmp(argv[k], "--init-server") == 0 || qstrcmp(argv[k], "--copy-database") == 0
            || qstrcmp(argv[k], "--drop-database") == 0)
            return true;
    return false;
}

// value(1) yields an empty string when there are no arguments, so that case also ends as an
// unknown command.
int run(const QStringList &arguments, const QString &workFolder)
{
    if (arguments.value(1) == QLatin1String("--init-server"))
        return initServer(arguments, workFolder);
    if (arguments.value(1) == QLatin1String("--copy-database"))
        return copyDatabase(arguments, workFolder);
    if (arguments.value(1) == QLatin1String("--drop-database"))
        return dropDatabase(arguments, workFolder);
    say(tr("Невідома команда.\n"));
    return 2;
}

} // namespace ServerCommands
