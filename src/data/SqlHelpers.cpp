/*
 * Statements are put through the server's translate before they reach the connection, so callers
 * can write one text for different servers. Short statements share run, whose query lives only as
 * long as the call; value and key lookups add lastRow, which reports a failure to the user before
 * passing it on. The report query is the one piece of state that lasts between calls: it stays in
 * m_report until it is closed or replaced. Cleaning search text and escaping patterns are separate
 * static steps that callers apply themselves before passing parameters.
 */
#include "SqlHelpers.h"

#include "DbError.h"
#include "ScriptFiles.h"
#include "Server.h"
#include "base/Messages.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

// The server is kept by reference and must outlive this object.
SqlHelpers::SqlHelpers(const Server &server, QSqlDatabase db) : m_server(server), m_db(std::move(db)) {}

// Defined here because destroying m_report needs the complete QSqlQuery, which the header only
// declares.
SqlHelpers::~SqlHelpers() = default;

QString SqlHelpers::searchable(const QString &typed)
{
    QString out;
    out.reserve(typed.size());
    // Removed characters leave no blank behind: "12", a tab and "3" become "123".
    for (const QChar c : typed)
        if (c.category() != QChar::Other_Control)
            out += c;
    return out;
}

QVariantList SqlHelpers::searchable(const QVariantList &params)
{
    QVariantList out = params;
    // Numbers, dates and nulls of other types keep their value and type.
    for (QVariant &p : out)
        if (p.typeId() == QMetaType::QString)
            p = searchable(p.toString());
    return out;
}

QString SqlHelpers::escapeLike(const QString &text)
{
    QString s = searchable(text);
    // The backslash goes first. Done last, it would double the escapes just added: "50%" would end
    // as "50\\%", a literal backslash followed by a live wildcard, instead of "50\%".
    s.replace(u'\\', QLatin1String("\\\\"));
    s.replace(u'%', QLatin1String("\\%"));
    s.replace(u'_', QLatin1String("\\_"));
    return s;
}

QString SqlHelpers::failedMessage(const QString &sql)
{
    return QCoreApplication::translate("SqlHelpers", "Не можливо виконати SQL запрос:\n") + sql;
}

QSqlQuery SqlHelpers::run(const QString &sql, const QVariantList &params) const
{
    return execQuery(m_db, m_server.translate(sql), params);
}

void SqlHelpers::ExecSql(const QString &sql, const QVariantList &params) const
{
    run(sql, params);
}

void SqlHelpers::ExecSqlFile(const QString &path) const
{
    // Scripts are UTF-8, older ones Windows-1251; their dialect marks are
    // expanded for this server (src/data/ScriptFiles).
    const QString text = ScriptFiles::readScript(path, m_server.kind());
    if (!text.trimmed().isEmpty())
        m_server.execBatch(m_db, m_server.translate(text));
}

bool SqlHelpers::TableExists(const QString &table) const
{
    return m_server.tableExists(m_db, table);
}

bool SqlHelpers::ColumnExists(const QString &table, const QString &column) const
{
    return m_server.column(m_db, table, column).has_value();
}

bool SqlHelpers::ColumnHasType(const QString &table, const QString &column, int minLength,
                               const QString &typeName) const
{
    const auto info = m_server.column(m_db, table, column);
    // A missing column gives false; a longer one passes, so 30 characters satisfy a minimum of 20.
    return info && info->dataType == typeName && info->maxLength >= minLength;
}

bool SqlHelpers::QueryHasRows(const QString &sql, const QVariantList &params) const
{
    return run(sql, params).next();
}

std::optional<QSqlRecord> SqlHelpers::lastRow(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q;
    try {
        q = run(sql, params);
    } catch (const DbError &) {
        // The message shows the statement as the caller wrote it, before translation.
        Messages::current().message(Messages::Kind::Error, failedMessage(sql));
        throw;
    }
    std::optional<QSqlRecord> last;
    // Reads through all rows to reach the last, so the statement's own ordering decides which row
    // counts.
    while (q.next())
        last = q.record();
    return last;
}

QVariant SqlHelpers::QueryValue(const QString &sql, const QVariantList &params) const
{
    const auto last = lastRow(sql, params);
    return last && !last->isNull(0) ? last->value(0) : QVariant();
}

int SqlHelpers::NextKey(const QString &sql, const QVariantList &params) const
{
    const auto last = lastRow(sql, params);
    if (!last)
        return 1;
    // MAX over an empty table still returns one row, holding null, which becomes 0 + 1 = 1; a
    // largest key of 41 gives 42.
    const qint64 next = (last->isNull(0) ? 0 : last->value(0).toLongLong()) + 1;
    if (next == 0)
        Messages::current().message(Messages::Kind::Error, failedMessage(sql));
    return int(next);
}

qint64 SqlHelpers::NextKey64(const QString &sql, const QVariantList &params) const
{
    const auto last = lastRow(sql, params);
    if (!last)
        return 1;
    const QString text = last->value(0).toString().trimmed();
    bool ok = true;
    // Null and blank text count as 0; " 4820 " gives 4821, while "48A" clears ok and ends in the
    // exception below.
    const qint64 value = text.isEmpty() ? 0 : text.toLongLong(&ok);
    if (!ok) {
        Messages::current().message(Messages::Kind::Error, failedMessage(sql));
        throw DbError(QStringLiteral("\"%1\" is not a valid integer value").arg(text));
    }
    return value + 1;
}

void SqlHelpers::FillStrings(const QString &sql, const QVariantList &params, QStringList &target,
                             bool clearFirst, bool closeAfter) const
{
    // Runs before the list is cleared, so a failing statement leaves target as it was.
    QSqlQuery q = run(sql, params);
    if (clearFirst)
        target.clear();
    while (q.next()) {
        const QSqlRecord r = q.record();
        if (r.count() == 1) {
            const QVariant v = r.value(0);
            if (v.isNull() || v.toString().isEmpty())
                continue;
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                target << DaxFunctions::RoundValue(v, 2, true).toString();
            else
                target << v.toString().trimmed();
        } else if (r.count() >= 2) {
            // The second column alone decides whether the row is kept: "7" and "Main" give "7
            // Main", an empty first column gives "Main", and "7" with an empty second is skipped.
            const QString second = r.value(1).toString();
            if (!second.isEmpty())
                target << (r.value(0).toString() + u' ' + second).trimmed();
        }
    }
    if (closeAfter)
        q.finish();
}

int SqlHelpers::NewKey(const QString &table, const QString &keyColumn) const
{
    // Both names become part of the statement text, since identifiers cannot be bound as
    // parameters.
    return NextKey(QStringLiteral("Select MAX( %1) From %2").arg(keyColumn, table));
}

bool SqlHelpers::OpenReportQuery(const QString &sql)
{
    // Destroys the previous query, so a pointer taken earlier from reportQuery() is no longer
    // valid, even if the new statement fails.
    CloseReportQuery();
    m_report = std::make_unique<QSqlQuery>(m_db);
    if (!m_report->exec(m_server.translate(sql))) {
        // Copied out before the reset, which destroys the query that holds the error; after a
        // failure reportQuery() returns null.
        const QSqlError error = m_report->lastError();
        m_report.reset();
        if (!m_db.isOpen()) // the server went away
            throw statementFailed(m_db, error);
        throw DbError(error.text());
    }
    return m_report->isActive();
}

void SqlHelpers::CloseReportQuery()
{
    m_report.reset();
}
