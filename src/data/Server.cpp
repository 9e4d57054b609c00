#include "Server.h"

#include "DbError.h"
#include "StatementCache.h"

#include <QHash>
#include <QSet>
#include <QPointer>
#include <QList>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <QSqlQuery>

namespace {

// Every date and time read or written passes through the C library's local
// time. With TZ unset, the library looks at the system's zone file again at
// each conversion; naming that same file reads it once. Done before main,
// while no other thread reads the environment.
[[maybe_unused]] const bool zoneNamed = [] {
#ifdef Q_OS_LINUX
    if (!std::getenv("TZ"))
        ::setenv("TZ", ":/etc/localtime", 0);
#endif
    return true;
}();

bool isShared(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

// The open levels of the transactions, per connection: the transaction
// first, then its savepoints, innermost last. A connection is used by the
// thread that opened it only, so each thread keeps its own list.
struct Level {
    quint64 id;
    QString savepoint; // empty for the transaction itself
};

QHash<QString, QList<Level>> &openLevels()
{
    static thread_local QHash<QString, QList<Level>> levels;
    return levels;
}

thread_local quint64 g_lastLevel = 0;

// Statements that go with the COMMIT of a connection's transaction, each
// with the level it was given in: notifications, which the server delivers
// at the commit anyway, cost no round trip of their own.
struct AtCommit {
    quint64 level;
    QString statement;
    // for a statement that may fail without taking the transaction with it
    std::function<void(const DbError &)> failed;
};

QHash<QString, QList<AtCommit>> &atCommit()
{
    static thread_local QHash<QString, QList<AtCommit>> statements;
    return statements;
}

// A level rolled back takes its statements, and those of the levels in it.
void dropAtCommit(const QString &connection, quint64 fromLevel)
{
    auto it = atCommit().find(connection);
    if (it == atCommit().end())
        return;
    it->removeIf([fromLevel](const AtCommit &a) { return a.level >= fromLevel; });
    if (it->isEmpty())
        atCommit().erase(it);
}

// Statements that steer a transaction on a connection to the shared server
// and wait to go with the next statement sent there: a BEGIN, SAVEPOINT or
// RELEASE costs no round trip of its own. Nothing else runs on the
// connection before them, so the server sees the same sequence.
QHash<QString, QStringList> &waitingControl()
{
    static thread_local QHash<QString, QStringList> statements;
    return statements;
}

// Answers of reads sent ahead on a connection, by the statement's full text.
QHash<QString, QHash<QString, QList<QSqlRecord>>> &answersAhead()
{
    static thread_local QHash<QString, QHash<QString, QList<QSqlRecord>>> answers;
    return answers;
}

// A text marked for the translation file with QT_TRANSLATE_NOOP, translated.
QString translated(const char *text)
{
    return QCoreApplication::translate("Server", text);
}

// What a refusal of the database means, in the program's words, naming the
// table and field where the database names them; empty for an error the
// program has no words for. The embedded database is known by its texts and
// result codes, the shared one by its SQL states.
QString errorInWords(const QSqlError &error)
{
    const QString native = error.databaseText();
    const auto captured = [&native](const char *pattern, int n = 1) {
        const QRegularExpressionMatch m = QRegularExpression(QLatin1String(pattern)).match(native);
        return m.hasMatch() ? m.captured(n) : QString();
    };
    const auto required = [](const QString &table, const QString &column) {
        return table.isEmpty() ? translated(QT_TRANSLATE_NOOP("Server", "Поле %1 має бути заповнене: запис не збережено.")).arg(column)
                               : translated(QT_TRANSLATE_NOOP("Server", "Поле %1 таблиці %2 має бути заповнене: запис не збережено.")).arg(column, table);
    };
    const QString linked = translated(QT_TRANSLATE_NOOP("Server", "Запис пов'язаний з іншими записами бази даних, тож дію не виконано: спершу змініть "
                              "або видаліть пов'язані записи."));
    const QString busy = translated(QT_TRANSLATE_NOOP("Server", "Ці дані саме змінює інше робоче місце. Дію не виконано; повторіть її за мить."));
    const auto rule = [](const QString &name) {
        return translated(QT_TRANSLATE_NOOP("Server", "Значення не відповідає правилу бази даних %1: запис не збережено."))
            .arg(name);
    };

    QString state = error.nativeErrorCode();
    if (state.size() != 5)
        state = captured("\\(([0-9A-Z]{5})\\)");

    if (native.contains(QLatin1String("NOT NULL constraint failed: "))) { // the embedded database
        const QString where = captured("NOT NULL constraint failed: ([^\\s]+)");
        const qsizetype dot = where.lastIndexOf(u'.');
        return required(dot < 0 ? QString() : where.left(dot), where.mid(dot + 1));
    }
    if (native.contains(QLatin1String("FOREIGN KEY constraint failed")))
        return linked;
    if (native.contains(QLatin1String("the audit log EventEdit is only appended to")))
        return translated(QT_TRANSLATE_NOOP("Server", "Записи журналу змін не змінюються й не видаляються: дію не виконано."));
    if (native.contains(QLatin1String("CHECK constraint failed")))
        return rule(captured("CHECK constraint failed: ([^\\s]+)"));
    if (state.size() == 5) { // the shared server
        if (state == QLatin1String("23502"))
            return required(captured("of relation \"([^\"]+)\""), captured("column \"([^\"]+)\""));
        if (state == QLatin1String("23503"))
            return linked;
        if (state == QLatin1String("23514"))
            return rule(captured("check constraint \"([^\"]+)\""));
        if (state == QLatin1String("22001")) {
            const QString width = captured("\\((\\d+)\\)");
            return width.isEmpty() ? translated(QT_TRANSLATE_NOOP("Server", "Текст довший, ніж уміщує поле бази даних: запис не збережено."))
                                   : translated(QT_TRANSLATE_NOOP("Server", "Текст довший за %1 знаків, які вміщує поле бази даних: запис не збережено."))
                                         .arg(width);
        }
        if (state == QLatin1String("22003"))
            return translated(QT_TRANSLATE_NOOP("Server", "Число завелике для поля бази даних: запис не збережено."));
        if (state == QLatin1String("22007") || state == QLatin1String("22008"))
            return translated(QT_TRANSLATE_NOOP("Server", "Дата не є правильною: запис не збережено."));
        if (state == QLatin1String("42501")) {
            const QString table = captured("permission denied for (?:table|relation|sequence) (\\S+)");
            return table.isEmpty() ? translated(QT_TRANSLATE_NOOP("Server", "Вам не надано прав на цю дію з базою даних."))
                                   : translated(QT_TRANSLATE_NOOP("Server", "Вам не надано прав на цю дію з таблицею %1.")).arg(table);
        }
        if (state == QLatin1String("40001") || state == QLatin1String("40P01") || state == QLatin1String("55P03"))
            return busy;
        if (state == QLatin1String("57014"))
            return translated(QT_TRANSLATE_NOOP("Server", "Запит до бази даних перервано: він тривав задовго."));
        if (state == QLatin1String("53100"))
            return translated(QT_TRANSLATE_NOOP("Server", "На диску сервера бази даних не лишилося місця: дані не збережено."));
        if (state.startsWith(QLatin1String("53")))
            return translated(QT_TRANSLATE_NOOP("Server", "Серверу бази даних забракло ресурсів: дію не виконано. Повторіть її згодом."));
        return QString();
    }
    // the embedded database's result codes
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return busy;
    case 8: return translated(QT_TRANSLATE_NOOP("Server", "Файл бази даних відкрито лише для читання: дані не збережено."));
    case 10: return translated(QT_TRANSLATE_NOOP("Server", "Файл бази даних не вдалося прочитати або записати: дію не виконано."));
    case 11:
    case 26: return translated(QT_TRANSLATE_NOOP("Server", "Файл бази даних пошкоджено: дію не виконано. Відновіть його з резервної копії."));
    case 13: return translated(QT_TRANSLATE_NOOP("Server", "Диск із файлом бази даних заповнено: дані не збережено."));
    default: return QString();
    }
}

// The error of a failed statement; a clash with a unique key is marked, with
// the key's columns as the server names them: the embedded database says
// "UNIQUE constraint failed: Score.Barcode", the shared one "duplicate key
// value ..." with "Key (barcode)=(...)" and the state 23505.
DbError statementError(const QSqlError &error)
{
    const QString text = error.text();
    const QString native = error.databaseText();
    static const QRegularExpression sqliteClash(QStringLiteral("UNIQUE constraint failed: ([^\\n]*)"));
    static const QRegularExpression postgresKey(QStringLiteral("Key \\(([^)]*)\\)="));
    QStringList columns;
    bool clash = false;
    if (const QRegularExpressionMatch m = sqliteClash.match(native); m.hasMatch()) {
        clash = true;
        for (const QString &part : m.captured(1).split(u',', Qt::SkipEmptyParts)) {
            const QString name = part.trimmed();
            columns << name.mid(name.lastIndexOf(u'.') + 1).toLower();
        }
    } else if (error.nativeErrorCode() == QLatin1String("23505") || native.contains(QLatin1String("(23505)"))) {
        clash = true;
        if (const QRegularExpressionMatch m = postgresKey.match(native); m.hasMatch())
            for (const QString &part : m.captured(1).split(u',', Qt::SkipEmptyParts))
                columns << part.trimmed().remove(u'"').toLower();
    }
    if (clash)
        return DbError(text, DbError::Kind::UniqueClash, columns);
    if (const QString words = errorInWords(error); !words.isEmpty()) {
        // the server's own text stays in the log for whoever looks after it
        std::fprintf(stderr, "database error: %s\n", qPrintable(text.simplified()));
        return DbError(words);
    }
    return DbError(text);
}

bool isOpenLevel(const QString &connection, quint64 id)
{
    const auto it = openLevels().constFind(connection);
    if (it == openLevels().constEnd())
        return false;
    for (const Level &l : *it)
        if (l.id == id)
            return true;
    return false;
}

// Takes the level `id` and every level inside it off the connection's list;
// false when it is not open.
bool takeLevel(const QString &connection, quint64 id)
{
    auto it = openLevels().find(connection);
    if (it == openLevels().end())
        return false;
    for (qsizetype i = 0; i < it->size(); ++i) {
        if (it->at(i).id == id) {
            it->resize(i);
            if (it->isEmpty())
                openLevels().erase(it);
            return true;
        }
    }
    return false;
}

// Runs a statement of the transaction machinery, reporting a failure only.
bool tryControl(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

// Drops the waiting statements from the one that opens the level `opening`
// on; true when it was among them, so that the server never saw the level.
bool dropWaitingFrom(const QSqlDatabase &db, const QString &opening)
{
    auto it = waitingControl().find(db.connectionName());
    if (it == waitingControl().end())
        return false;
    const qsizetype at = it->indexOf(opening);
    if (at < 0)
        return false;
    it->resize(at);
    if (it->isEmpty())
        waitingControl().erase(it);
    return true;
}

bool isBegin(const QString &statement)
{
    return statement.startsWith(QLatin1String("BEGIN"));
}

// The statements of a level rolled back: on the shared server, what still
// waits of the level goes unsent, and so does the rollback when the level
// itself never reached the server.
void rollBackLevel(const QSqlDatabase &db, const Level &level)
{
    if (level.savepoint.isEmpty()) {
        StatementCache::drop(db);
        const QStringList waiting = waitingControl().take(db.connectionName());
        if (!waiting.isEmpty() && isBegin(waiting.first()))
            return;
        tryControl(db, QStringLiteral("ROLLBACK"));
    } else if (isShared(db)) {
        if (dropWaitingFrom(db, QStringLiteral("SAVEPOINT ") + level.savepoint))
            return;
        // the savepoints and releases still waiting are inside this level
        waitingControl().remove(db.connectionName());
        tryControl(db, QStringLiteral("ROLLBACK TO SAVEPOINT %1; RELEASE SAVEPOINT %1").arg(level.savepoint));
    } else {
        tryControl(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + level.savepoint);
        tryControl(db, QStringLiteral("RELEASE SAVEPOINT ") + level.savepoint);
    }
}

// A statement failed: the innermost open level of its connection ends.
void endInnermostLevel(const QSqlDatabase &db)
{
    auto it = openLevels().find(db.connectionName());
    if (it == openLevels().end() || it->isEmpty())
        return;
    const Level top = it->takeLast();
    if (it->isEmpty())
        openLevels().erase(it);
    dropAtCommit(db.connectionName(), top.id);
    rollBackLevel(db, top);
}

} // namespace

std::unique_ptr<Server> makeSqliteServer(const ConnectionSettings &settings);
std::unique_ptr<Server> makePostgresServer(const ConnectionSettings &settings);

QString Server::roleName(Role role)
{
    switch (role) {
    case Role::Owner: return QStringLiteral("db_owner");
    case Role::Reader: return QStringLiteral("db_datareader");
    case Role::Writer: return QStringLiteral("db_datawriter");
    }
    return QString();
}

bool Server::isLocal(const QString &serverName)
{
    const QString s = serverName.trimmed();
    return s.isEmpty() || s.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
}

bool Server::isLoopback(const QString &host)
{
    const QString h = host.trimmed().toLower();
    return h.isEmpty() || h.startsWith(u'/') || h == QLatin1String("localhost") || h.startsWith(QLatin1String("127."))
        || h == QLatin1String("::1") || h == QLatin1String("[::1]");
}

QString Server::sslModeFor(const ConnectionSettings &settings, const QString &host)
{
    const QString mode = settings.sslMode.trimmed().toLower();
    if (mode == QLatin1String("disable") || mode == QLatin1String("require") || mode == QLatin1String("verify-full"))
        return mode;
    return isLoopback(host) ? QString() : QStringLiteral("require");
}

std::unique_ptr<Server> Server::create(const ConnectionSettings &settings)
{
    return isLocal(settings.server) ? makeSqliteServer(settings) : makePostgresServer(settings);
}

Server::Server(Kind kind, ConnectionSettings settings) : m_kind(kind), m_settings(std::move(settings)) {}

Server::~Server() = default;

QSqlDatabase Server::open(const QString &connectionName) const
{
    return openAs(connectionName, m_settings.user, m_settings.password);
}

bool Server::checkLogin(const QString &user, const QString &password, QString *error) const
{
    static int counter = 0;
    const QString name = QStringLiteral("hox2-login-check-%1").arg(++counter);
    bool ok = false;
    try {
        QSqlDatabase db = openAs(name, user, password);
        ok = db.isOpen();
        db.close();
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

void Server::addColumn(const QSqlDatabase &db, const QString &table, const QString &definition) const
{
    execQuery(db, QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, definition));
}

void Server::dropTable(const QSqlDatabase &db, const QString &table) const
{
    execQuery(db, QStringLiteral("DROP TABLE %1").arg(table));
}

namespace {

// HOX2_SLOW_SQL=N: statements slower than N ms are written to stderr, with
// their time, for finding what a slow command spends its time on.
int slowStatementMs()
{
    static const int ms = qEnvironmentVariableIsSet("HOX2_SLOW_SQL") ? qEnvironmentVariableIntValue("HOX2_SLOW_SQL") : -1;
    return ms;
}

} // namespace

namespace {


QHash<QString, quint64> &generations()
{
    static thread_local QHash<QString, quint64> counts;
    return counts;
}

DbError connectionLost(bool reopened)
{
    return DbError(reopened
                       ? QCoreApplication::translate("Server",
                                                     "Зв'язок із сервером бази даних було перервано (сервер "
                                                     "перезапущено або мережа недоступна). Операцію не виконано, "
                                                     "нічого з неї не збережено. З'єднання відновлено: повторіть "
                                                     "операцію.")
                       : QCoreApplication::translate("Server",
                                                     "Зв'язок із сервером бази даних перервано, і сервер поки не "
                                                     "відповідає. Операцію не виконано, нічого з неї не збережено. "
                                                     "Повторіть її трохи згодом."),
                   DbError::Kind::ConnectionLost);
}

} // namespace

// The connections whose server went away in the middle of an operation's
// transaction: the rest of that operation must not run outside it on the
// new session, so its statements are refused until the operation is over
// (back in the event loop).
static QSet<QString> &brokenOperations()
{
    static thread_local QSet<QString> names;
    return names;
}

// A connection whose server went away and could not be opened again at the
// time tries again before its next statement.
static void reviveConnection(const QSqlDatabase &db)
{
    if (!isShared(db))
        return;
    if (brokenOperations().contains(db.connectionName()))
        throw connectionLost(db.isOpen());
    if (!db.isOpen() && generations().contains(db.connectionName()) && !reopenConnection(db))
        throw connectionLost(false);
}

quint64 connectionGeneration(const QSqlDatabase &db)
{
    return generations().value(db.connectionName());
}

namespace {

struct ReopenHook {
    QPointer<QObject> context;
    std::function<void(const QString &)> drop;
};

QList<ReopenHook> &reopenHooks()
{
    static thread_local QList<ReopenHook> hooks;
    return hooks;
}

} // namespace

void onReopen(QObject *context, std::function<void(const QString &)> drop)
{
    auto &hooks = reopenHooks();
    hooks.removeIf([](const ReopenHook &h) { return h.context.isNull(); });
    hooks.append({context, std::move(drop)});
}

bool reopenConnection(const QSqlDatabase &db)
{
    if (db.isOpen())
        return true;
    // The session went with its transaction, and with the statements
    // prepared on it: they are let go while the connection is still closed.
    const QString name = db.connectionName();
    atCommit().remove(name);
    waitingControl().remove(name);
    answersAhead().remove(name);
    if (openLevels().remove(name) > 0 && QCoreApplication::instance()) {
        brokenOperations().insert(name);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [name] { brokenOperations().remove(name); }, Qt::QueuedConnection);
    }
    const QList<ReopenHook> hooks = reopenHooks();
    for (const ReopenHook &h : hooks)
        if (h.context)
            h.drop(db.connectionName());
    QSqlDatabase again = db;
    again.close();
    ++generations()[db.connectionName()];
    return again.open();
}

DbError statementFailed(const QSqlDatabase &db, const QSqlError &error)
{
    if (isShared(db) && !db.isOpen())
        return connectionLost(reopenConnection(db));
    endInnermostLevel(db);
    return statementError(error);
}

namespace {

// Qt's own test for a value that goes to the server as NULL.
bool isNullValue(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    default: return false;
    }
}

// The statement with its parameters written in as the driver quotes them
// (as it does for the parameters of a prepared statement's EXECUTE), for
// the shared server: one round trip, where preparing, executing and
// letting go of the statement take three. A number or truth value is
// quoted as well, so that the server takes its type from where it stands,
// as it does for a parameter. Empty when the text is not one this plain
// scanner reads with certainty (dollar quotes, backslashes), or when its
// marks and the parameters do not match: such a statement is prepared.
QString withParameters(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    if (sql.contains(u'$') || sql.contains(u'\\'))
        return QString();
    const QSqlDriver *driver = db.driver();
    QString out;
    out.reserve(sql.size() + params.size() * 12);
    qsizetype used = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            if (end < 0)
                return QString();
            out += QStringView(sql).mid(i, end - i + 1);
            i = end; // a doubled quote reads as two strings side by side
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            qsizetype end = sql.indexOf(u'\n', i);
            if (end < 0)
                end = n;
            out += QStringView(sql).mid(i, end - i);
            i = end - 1;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return QString();
            out += QStringView(sql).mid(i, end + 2 - i);
            i = end + 1;
        } else if (c == u'?') {
            if (used == params.size())
                return QString();
            const QVariant &v = params.at(used++);
            QSqlField f(QString(), v.metaType());
            if (isNullValue(v))
                f.clear();
            else
                f.setValue(v);
            const QString literal = driver->formatValue(f);
            const bool bare = !f.isNull() && !literal.isEmpty() && (v.typeId() == QMetaType::Bool || literal.front().isDigit()
                                              || literal.front() == u'-' || literal.front() == u'.');
            if (bare)
                out += u'\'' + literal + u'\'';
            else
                out += literal;
        } else {
            out += c;
        }
    }
    return used == params.size() ? out : QString();
}

// The values written into a statement are not shown: a quoted text is
// shown as a mark.
void logSlow(const QElapsedTimer &clock, const QString &sql)
{
    if (!clock.isValid() || clock.elapsed() < slowStatementMs())
        return;
    static const QRegularExpression quoted(QStringLiteral("'(?:[^']|'')*'"));
    QString shown = sql.simplified();
    shown.replace(quoted, QStringLiteral("?"));
    std::fprintf(stderr, "%9.3f ms  %s\n", double(clock.nsecsElapsed()) / 1e6, qPrintable(shown));
}

bool isRead(const QString &sql)
{
    const QStringView t = QStringView(sql).trimmed();
    return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

} // namespace

void sendWaitingControl(const QSqlDatabase &db)
{
    if (waitingControl().contains(db.connectionName()))
        Server::execControl(db, QString());
}

void sendReadsAhead(const QSqlDatabase &db, const QList<std::pair<QString, QVariantList>> &reads)
{
    if (!isShared(db))
        return;
    QStringList texts;
    for (const auto &r : reads) {
        const QString text = r.second.isEmpty() ? r.first : withParameters(db, r.first, r.second);
        if (isRead(r.first) && !text.isEmpty() && !texts.contains(text))
            texts << text;
    }
    if (texts.size() < 2)
        return; // one read alone gains nothing
    reviveConnection(db);
    QElapsedTimer clock;
    if (slowStatementMs() >= 0)
        clock.start();
    const QStringList waiting = waitingControl().take(db.connectionName());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.exec((waiting + texts).join(QLatin1String("; ")));
    for (qsizetype i = 0; ok && i < waiting.size(); ++i)
        ok = q.nextResult();
    QHash<QString, QList<QSqlRecord>> answers;
    for (qsizetype i = 0; ok && i < texts.size(); ++i) {
        if (i > 0)
            ok = q.nextResult();
        QList<QSqlRecord> rows;
        while (ok && q.next())
            rows << q.record();
        if (ok && q.lastError().isValid())
            ok = false;
        if (ok)
            answers.insert(texts.at(i), rows);
    }
    if (!ok) {
        const QSqlError error = q.lastError();
        q = QSqlQuery();
        throw statementFailed(db, error);
    }
    logSlow(clock, QStringLiteral("(%1 reads ahead) ").arg(texts.size()) + texts.first());
    answersAhead()[db.connectionName()].insert(answers);
}

QList<QSqlRecord> readRecords(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    if (const auto c = answersAhead().find(db.connectionName()); c != answersAhead().end()) {
        const QString text = params.isEmpty() ? sql : withParameters(db, sql, params);
        if (const auto a = c->find(text); a != c->end()) {
            const QList<QSqlRecord> rows = *a;
            c->erase(a);
            if (c->isEmpty())
                answersAhead().erase(c);
            return rows;
        }
    }
    QSqlQuery q = execQuery(db, sql, params);
    QList<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    q.finish();
    return rows;
}

QSqlQuery execQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    reviveConnection(db);
    QElapsedTimer clock;
    if (slowStatementMs() >= 0)
        clock.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    if (!answersAhead().isEmpty() && !isRead(sql))
        answersAhead().remove(db.connectionName());
    QString text = sql;
    if (!params.isEmpty())
        text = isShared(db) ? withParameters(db, sql, params) : QString();
    if (!isShared(db) && !sql.isEmpty() && Transaction::isOpen(db)) {
        // within a transaction the embedded database keeps its statements prepared
        q = StatementCache::exec(db, sql, params, &ok);
    } else if (text.isEmpty() && !sql.isEmpty()) {
        StatementCache::drop(db);
        sendWaitingControl(db);
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &p : params)
                q.addBindValue(p);
            ok = q.exec();
        }
    } else {
        // what waits to steer the transaction goes first, in the same round trip
        qsizetype before = 0;
        if (isShared(db)) {
            const QStringList waiting = waitingControl().take(db.connectionName());
            if (!waiting.isEmpty()) {
                before = waiting.size();
                text = waiting.join(QLatin1String("; ")) + QLatin1String("; ") + text;
            }
        }
        ok = q.exec(text);
        while (ok && before-- > 0)
            ok = q.nextResult();
    }
    if (!ok) {
        const QSqlError error = q.lastError();
        // the statement is let go before anything else runs on the connection
        q = QSqlQuery();
        throw statementFailed(db, error);
    }
    logSlow(clock, sql);
    return q;
}

void abandonLevel(const QSqlDatabase &db)
{
    endInnermostLevel(db);
}

// ---- transactions ----------------------------------------------------------------

// Runs statements in one round trip, each answering for itself: the index
// of the first that failed, with its error, or -1 when all ran.
static qsizetype runStatements(const QSqlDatabase &db, const QStringList &statements, QSqlError *error)
{
    reviveConnection(db);
    QElapsedTimer clock;
    if (slowStatementMs() >= 0)
        clock.start();
    const QString text = statements.join(QLatin1String("; "));
    QSqlQuery q(db);
    if (!q.exec(text)) {
        *error = q.lastError();
        return 0;
    }
    for (qsizetype at = 1;; ++at) {
        if (!q.nextResult()) {
            if (!q.lastError().isValid())
                break; // no more answers: nothing failed
            *error = q.lastError();
            return at;
        }
    }
    logSlow(clock, text);
    return -1;
}

void Server::execControl(const QSqlDatabase &db, const QString &sql)
{
    reviveConnection(db);
    QStringList statements = isShared(db) ? waitingControl().take(db.connectionName()) : QStringList();
    if (!sql.isEmpty())
        statements << sql;
    if (statements.isEmpty())
        return;
    QSqlError error;
    if (runStatements(db, statements, &error) >= 0) {
        if (isShared(db) && !db.isOpen())
            throw connectionLost(reopenConnection(db));
        throw DbError(error.text());
    }
}

// Steers the transaction at once on the embedded database; on the shared
// server the statement waits for the next one sent there.
void Server::deferControl(const QSqlDatabase &db, const QString &sql)
{
    if (isShared(db))
        waitingControl()[db.connectionName()].append(sql);
    else
        execControl(db, sql);
}

void Server::beginTransaction(const QSqlDatabase &db) const
{
    deferControl(db, QStringLiteral("BEGIN"));
}

void Server::commitTransaction(const QSqlDatabase &db) const
{
    StatementCache::drop(db);
    if (isShared(db)) {
        // savepoints and releases end with the transaction anyway
        const QStringList waiting = waitingControl().take(db.connectionName());
        if (!waiting.isEmpty() && isBegin(waiting.first()))
            return; // nothing of it reached the server
    }
    execControl(db, QStringLiteral("COMMIT"));
}

void Server::rollbackTransaction(const QSqlDatabase &db) const
{
    rollBackLevel(db, {0, QString()});
}

void Server::savepoint(const QSqlDatabase &db, const QString &name) const
{
    deferControl(db, QStringLiteral("SAVEPOINT ") + name);
}

void Server::releaseSavepoint(const QSqlDatabase &db, const QString &name) const
{
    if (isShared(db) && dropWaitingFrom(db, QStringLiteral("SAVEPOINT ") + name))
        return; // nothing was sent inside it
    deferControl(db, QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void Server::rollbackToSavepoint(const QSqlDatabase &db, const QString &name) const
{
    rollBackLevel(db, {0, name});
}

bool Server::hasTextCollation(const QSqlDatabase &) const
{
    return true;
}

void Server::lockCounter(const QSqlDatabase &db, const QString &counter) const
{
    if (!Transaction::isOpen(db))
        throw DbError(QStringLiteral("The number of %1 is assigned outside a transaction.").arg(counter));
}

Transaction::Transaction(const Server &server, const QSqlDatabase &db) : m_server(server), m_db(db)
{
    const QString connection = m_db.connectionName();
    const quint64 id = ++g_lastLevel;
    if (isOpen(m_db)) {
        m_savepoint = QStringLiteral("hox_level_%1").arg(id);
        m_server.savepoint(m_db, m_savepoint);
    } else {
        m_server.beginTransaction(m_db);
    }
    m_id = id;
    openLevels()[connection].append({id, m_savepoint});
}

Transaction::~Transaction()
{
    try {
        rollback();
    } catch (...) {
        // nothing more can be done on a connection that refuses its rollback
    }
}

bool Transaction::isOpen() const
{
    return m_id != 0 && isOpenLevel(m_db.connectionName(), m_id);
}

bool Transaction::isOpen(const QSqlDatabase &db)
{
    const auto it = openLevels().constFind(db.connectionName());
    return it != openLevels().constEnd() && !it->isEmpty();
}

// The COMMIT goes in one round trip with the statements that wait for it.
// Each statement that may fail alone runs in a savepoint of its own: when it
// fails, the server skips the rest of the text, so the transaction goes
// back to that savepoint and the rest is sent again without it; its error
// is reported once the transaction is stored.
static void commitWith(const QSqlDatabase &db, QList<AtCommit> fallible, const QStringList &plain)
{
    QStringList lead;
    {
        // savepoints and releases still waiting end with the transaction;
        // a BEGIN still waiting goes first
        const QStringList waiting = waitingControl().take(db.connectionName());
        if (!waiting.isEmpty() && isBegin(waiting.first()))
            lead << waiting.first();
    }
    QList<std::pair<std::function<void(const DbError &)>, DbError>> failures;
    for (;;) {
        QStringList statements = lead;
        QList<qsizetype> ends; // the index of each fallible statement's release
        for (qsizetype k = 0; k < fallible.size(); ++k) {
            const QString savepoint = QStringLiteral("hox_at_commit_%1").arg(k);
            statements << QStringLiteral("SAVEPOINT ") + savepoint << fallible.at(k).statement
                       << QStringLiteral("RELEASE SAVEPOINT ") + savepoint;
            ends << statements.size() - 1;
        }
        statements << plain << QStringLiteral("COMMIT");
        QSqlError error;
        const qsizetype failedAt = runStatements(db, statements, &error);
        if (failedAt < 0)
            break;
        qsizetype k = 0;
        while (k < ends.size() && ends.at(k) < failedAt)
            ++k;
        if (k == ends.size() || failedAt <= ends.at(k) - 2) {
            // not a fallible statement's own: the transaction is lost
            if (isShared(db) && !db.isOpen())
                throw connectionLost(reopenConnection(db));
            throw statementError(error);
        }
        failures.append({fallible.at(k).failed, statementError(error)});
        const QString savepoint = QStringLiteral("hox_at_commit_%1").arg(k);
        lead = {QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint, QStringLiteral("RELEASE SAVEPOINT ") + savepoint};
        // the ones before it are stored; the savepoints are named afresh
        fallible = fallible.mid(k + 1);
    }
    for (const auto &f : failures)
        f.first(f.second);
}

void Transaction::commit()
{
    if (!takeLevel(m_db.connectionName(), m_id)) {
        if (brokenOperations().contains(m_db.connectionName()))
            throw connectionLost(m_db.isOpen());
        throw DbError(QStringLiteral("The operation was rolled back after an error; nothing of it was stored."));
    }
    const quint64 id = std::exchange(m_id, 0);
    if (m_savepoint.isEmpty())
        answersAhead().remove(m_db.connectionName()); // they belong to the transaction
    try {
        if (!m_savepoint.isEmpty()) {
            m_server.releaseSavepoint(m_db, m_savepoint);
            return;
        }
        QList<AtCommit> fallible;
        QStringList plain;
        for (AtCommit &a : atCommit().take(m_db.connectionName())) {
            if (a.level < id)
                continue;
            if (a.failed)
                fallible << std::move(a);
            else
                plain << a.statement;
        }
        if (fallible.isEmpty() && plain.isEmpty())
            m_server.commitTransaction(m_db);
        else
            commitWith(m_db, fallible, plain);
    } catch (const DbError &) {
        dropAtCommit(m_db.connectionName(), id);
        rollBackLevel(m_db, {0, m_savepoint});
        throw;
    }
}

void Transaction::rollback()
{
    answersAhead().remove(m_db.connectionName());
    if (!takeLevel(m_db.connectionName(), m_id))
        return;
    dropAtCommit(m_db.connectionName(), std::exchange(m_id, 0));
    rollBackLevel(m_db, {0, m_savepoint});
}

bool Transaction::sendAtCommit(const QSqlDatabase &db, const QString &sql, const QVariantList &params,
                               std::function<void(const DbError &)> failed)
{
    if (!isShared(db))
        return false;
    const auto it = openLevels().constFind(db.connectionName());
    if (it == openLevels().constEnd() || it->isEmpty())
        return false;
    const QString statement = params.isEmpty() ? sql : withParameters(db, sql, params);
    if (statement.isEmpty())
        return false;
    atCommit()[db.connectionName()].append({it->last().id, statement, std::move(failed)});
    return true;
}

bool Transaction::sendAtCommit(const QSqlDatabase &db, const QString &statement)
{
    const auto it = openLevels().constFind(db.connectionName());
    if (it == openLevels().constEnd() || it->isEmpty())
        return false;
    atCommit()[db.connectionName()].append({it->last().id, statement});
    return true;
}
