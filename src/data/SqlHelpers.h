#pragma once
// The small helpers through which the program talks to the database besides
// its data views: one statement, a script file, existence of tables and
// columns, one value, the next key, a list of texts. Values always travel as
// statement parameters (`?` in the text).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QSqlRecord>

#include <memory>
#include <optional>

class QSqlQuery;
class Server;

class SqlHelpers {
public:
    SqlHelpers(const Server &server, QSqlDatabase db);
    ~SqlHelpers();

    const Server &server() const { return m_server; }
    QSqlDatabase database() const { return m_db; }

    void ExecSql(const QString &sql, const QVariantList &params = {}) const;
    // Runs the file as one batch; a file that does not exist does nothing.
    void ExecSqlFile(const QString &path) const;
    bool TableExists(const QString &table) const;
    bool ColumnExists(const QString &table, const QString &column) const;
    // The column exists with exactly this type name (letter case counts) and
    // at least this many characters.
    bool ColumnHasType(const QString &table, const QString &column, int minLength,
                       const QString &typeName) const;
    bool QueryHasRows(const QString &sql, const QVariantList &params = {}) const;
    // The first column of the last row (null without rows).
    QVariant QueryValue(const QString &sql, const QVariantList &params = {}) const;
    // The number of the last row + 1; 1 without rows, null counting as 0.
    int NextKey(const QString &sql, const QVariantList &params = {}) const;
    // The same for 64-bit numbers kept as text (barcodes).
    qint64 NextKey64(const QString &sql, const QVariantList &params = {}) const;
    // One text per row: a single column's trimmed text (floating-point values
    // with two decimals), or the first and second column joined by a blank,
    // rows with an empty text skipped.
    void FillStrings(const QString &sql, const QVariantList &params, QStringList &target,
                     bool clearFirst = true, bool closeAfter = true) const;
    // The key of a new row of a table the server does not number: the
    // largest key + 1.
    int NewKey(const QString &table, const QString &keyColumn) const;

    // Runs a report template's own statement; its rows stay open for the report.
    bool OpenReportQuery(const QString &sql);
    QSqlQuery *reportQuery() const { return m_report.get(); }
    void CloseReportQuery();

    static QString failedMessage(const QString &sql);

    // A typed text as every search takes it: control characters (a NUL, a
    // tab, a line break, pasted with it) removed, since no number or name
    // holds them, and the shared server refuses a NUL in a text; the same
    // on both databases.
    static QString searchable(const QString &typed);
    // The same for every text among `params`.
    static QVariantList searchable(const QVariantList &params);

    // A text as a LIKE pattern that matches only itself: "%", "_" and the
    // escape character "\" each get an escape. The statement names that
    // character, the same on both servers: "... LIKE ?" + LikeEscape. What
    // goes into a pattern is searched for: searchable() first.
    static QString escapeLike(const QString &text);
    static inline const QString LikeEscape = QStringLiteral(" ESCAPE '\\'");

private:
    QSqlQuery run(const QString &sql, const QVariantList &params) const;
    // The query's last row, nothing without rows; shows the failure message
    // before passing an error on.
    std::optional<QSqlRecord> lastRow(const QString &sql, const QVariantList &params) const;

    const Server &m_server;
    QSqlDatabase m_db;
    std::unique_ptr<QSqlQuery> m_report;
};
