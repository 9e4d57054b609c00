#include "TemplateQuery.h"

#include "data/DbError.h"
#include "data/Server.h"

#include <QSqlError>
#include <QCoreApplication>
#include <QSqlQuery>

namespace report {

namespace {

// The statement with its quoted texts, quoted names and comments turned into
// blanks, so that what is left is the statement's own words and signs.
QString bare(const QString &sql, bool postgres)
{
    QString out = sql;
    const qsizetype n = sql.size();
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            out[k] = u' ';
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'-' && next == u'-') {
            qsizetype e = sql.indexOf(u'\n', i);
            e = e < 0 ? n : e;
            blank(i, e);
            i = e;
        } else if (c == u'/' && next == u'*') {
            // The shared server nests comments; the embedded one does not.
            int depth = 0;
            qsizetype e = i;
            do {
                if (sql.mid(e, 2) == QLatin1String("/*")) {
                    ++depth;
                    e += 2;
                } else if (sql.mid(e, 2) == QLatin1String("*/")) {
                    --depth;
                    e += 2;
                    if (!postgres)
                        depth = 0;
                } else {
                    ++e;
                }
            } while (depth > 0 && e < n);
            blank(i, e);
            i = e;
        } else if (c == u'\'' || c == u'"' || c == u'`' || (c == u'[' && !postgres)) {
            const QChar close = c == u'[' ? QChar(u']') : c;
            // E'...' reads backslash escapes on the shared server.
            const bool escapes = postgres && c == u'\'' && i > 0 && (sql.at(i - 1) == u'E' || sql.at(i - 1) == u'e')
                && (i < 2 || !(sql.at(i - 2).isLetterOrNumber() || sql.at(i - 2) == u'_'));
            qsizetype e = i + 1;
            while (e < n) {
                if (escapes && sql.at(e) == u'\\') {
                    e += 2;
                    continue;
                }
                if (sql.at(e) == close) {
                    if (close != u']' && e + 1 < n && sql.at(e + 1) == close) {
                        e += 2;
                        continue;
                    }
                    break;
                }
                ++e;
            }
            blank(i, e + 1);
            i = e + 1;
        } else if (postgres && c == u'$' && (i == 0 || !(sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == u'_'))) {
            // $tag$ ... $tag$
            qsizetype e = i + 1;
            while (e < n && (sql.at(e).isLetterOrNumber() || sql.at(e) == u'_'))
                ++e;
            if (e < n && sql.at(e) == u'$' && !(e > i + 1 && sql.at(i + 1).isDigit())) {
                const QString tag = sql.mid(i, e - i + 1);
                const qsizetype close = sql.indexOf(tag, e + 1);
                const qsizetype end = close < 0 ? n : close + tag.size();
                blank(i, end);
                i = end;
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace

bool isReadStatement(const QString &sql, bool postgres)
{
    const QString code = bare(sql, postgres);
    const qsizetype semicolon = code.indexOf(u';');
    if (semicolon >= 0)
        for (qsizetype k = semicolon; k < code.size(); ++k)
            if (!code.at(k).isSpace() && code.at(k) != u';')
                return false;
    qsizetype k = 0;
    while (k < code.size() && (code.at(k).isSpace() || code.at(k) == u'('))
        ++k;
    qsizetype e = k;
    while (e < code.size() && code.at(e).isLetter())
        ++e;
    const QString first = code.mid(k, e - k).toUpper();
    return first == QLatin1String("SELECT") || first == QLatin1String("WITH") || first == QLatin1String("VALUES");
}

TemplateConnection::TemplateConnection(const Server &server, const QSqlDatabase &db) : m_server(server), m_db(db)
{
    static int counter = 0;
    m_name = QStringLiteral("%1-template-%2").arg(db.connectionName()).arg(++counter);
}

TemplateConnection::~TemplateConnection()
{
    if (!m_open)
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

// The shared server: a session of its own. The embedded database: the
// view's own connection (a second one would open the file beside it),
// with writing switched off while the statement runs; the interface runs
// nothing else meanwhile.
QSqlDatabase TemplateConnection::connection()
{
    if (m_server.kind() == Server::Kind::Postgres && !m_open) {
        m_db = m_server.open(m_name);
        m_open = true;
    }
    return m_db;
}

void TemplateConnection::begin()
{
    QSqlDatabase db = connection();
    QSqlQuery q(db);
    const bool postgres = m_server.kind() == Server::Kind::Postgres;
    // A statement of the template cannot switch writing back on: the
    // transaction starts read-only and is rolled back; the embedded
    // database's switch is set before the statement and reset after it.
    const QStringList steps = postgres
        ? QStringList{QStringLiteral("BEGIN TRANSACTION READ ONLY"), QStringLiteral("SET LOCAL DateStyle TO ISO, DMY")}
        : QStringList{QStringLiteral("PRAGMA query_only = ON")};
    for (const QString &step : steps)
        if (!q.exec(step)) {
            end();
            throw DbError(QCoreApplication::translate("TemplateQuery",
                                                      "Запит шаблону не запущено: база даних не дала почати читання."));
        }
}

void TemplateConnection::end()
{
    QSqlQuery q(m_db);
    q.exec(m_server.kind() == Server::Kind::Postgres ? QStringLiteral("ROLLBACK") : QStringLiteral("PRAGMA query_only = OFF"));
}

} // namespace report
