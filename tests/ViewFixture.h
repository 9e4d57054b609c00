/*
 * Gives each database test its own structure, connections and views. FIXTURE declares the test
 * database `t` and a Fixture `f` over it; the Fixture opens one connection, runs the creation
 * scripts on it, opens the second and only then builds the ViewSet, since the views need the
 * tables. Tests then work through the views or by plain SQL on `engine`, and refuse() makes chosen
 * writes fail so that a test can check what is left behind.
 */
#pragma once
// A database built from the installation's scripts, with two connections
// and the view set of the data modules over them (no session, no log-in).

#include "TestDatabases.h"
#include "data/ScriptFiles.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

QString workFolder()
{
    return QStringLiteral(HOX2_SOURCE_DIR);
}

// The creation scripts run in this order, one per name, so a table whose script refers to another
// must stand after it.
const char *const kCreatedTables[] = {
    "TypeStatus", "TypeState", "TypeWork", "TypeBlank", "TypeVisit", "TypeActivity", "TypePrice",
    "TypeCategory", "TypeGroup", "TypeRole", "Access", "Role", "RoleLnk", "EventUser", "EventEdit",
    "PriceList", "Price", "Score", "ScoreLnk", "ScoreObj", "ScoreStamp", "Payment", "PaymentLnk",
    "TaxBlank", "TaxBlankLnk", "ScoreLst9", "ScoreStat9", "ScoreLst10", "ScoreStat10", "TypeScore",
};

// Reference and Cadastre are looked up in the backend's own folder under Sql/, the other scripts
// by name. Collation and NameOrder run before the tables and DocumentOrder after them; keep that
// order when adding a script.
void createAll(const Server &server, const QSqlDatabase &db)
{
    SqlHelpers h(server, db);
    const QString own = QStringLiteral("Sql/") + ScriptFiles::backendFolder(server.kind()) + u'/';
    h.ExecSqlFile(ScriptFiles::findFile(workFolder(), own + QStringLiteral("Reference.Sql")));
    h.ExecSqlFile(ScriptFiles::findFile(workFolder(), own + QStringLiteral("Cadastre.Sql")));
    h.ExecSqlFile(ScriptFiles::creationScript(workFolder(), server.kind(), QStringLiteral("Collation")));
    h.ExecSqlFile(ScriptFiles::creationScript(workFolder(), server.kind(), QStringLiteral("NameOrder")));
    for (const char *table : kCreatedTables)
        h.ExecSqlFile(ScriptFiles::creationScript(workFolder(), server.kind(), QString::fromLatin1(table)));
    h.ExecSqlFile(ScriptFiles::creationScript(workFolder(), server.kind(), QStringLiteral("DocumentOrder")));
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A database with its structure, two connections and the views over them.
struct Fixture {
    explicit Fixture(TestDatabase &t) : db(t)
    {
        engine = t.open();
        createAll(t.server(), engine);
        oleDb = t.open();
        views = std::make_unique<ViewSet>(t.server(), engine, oleDb);
    }
    void exec(const QString &sql, const QVariantList &params = {}) { execQuery(engine, sql, params); }
    // Gives the first column of the first row. No row gives an invalid QVariant, so toInt() reads
    // 0 and isNull() is true, just as for an SQL NULL.
    QVariant one(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q = execQuery(engine, sql, params);
        return q.next() ? q.value(0) : QVariant();
    }
    // Names cannot be bound as parameters, so they are put into the text of the statement. An
    // empty table gives NULL, hence 0.
    int lastKey(const char *table, const char *key)
    {
        return one(QStringLiteral("SELECT max(%1) FROM %2").arg(s(key), s(table))).toInt();
    }
    DataView *view(const char *name) const
    {
        DataView *v = views->view(s(name));
        // A misspelt view name ends the whole test program here, so callers need no null check.
        if (!v)
            qFatal("no view %s", name);
        return v;
    }
    DataView *open(const char *name) const
    {
        DataView *v = view(name);
        v->open();
        return v;
    }
    // Opens every view that starts open, in catalog order.
    void openAll() const
    {
        for (const ViewSet::Info &i : views->catalog())
            if (i.opening == ViewSet::Opening::AtStart)
                i.view->open();
    }

    // Only a reference: the TestDatabase must outlive the fixture, which FIXTURE ensures by
    // declaring `t` first.
    TestDatabase &db;
    QSqlDatabase engine;
    QSqlDatabase oleDb;
    // Declared last, so the views are destroyed before the connections they use.
    std::unique_ptr<ViewSet> views;
};

// Expands to two declarations, so it fits once in a scope. Tests also use `t` directly, for its
// server, settings and backend.
#define FIXTURE(f)                                                                                             \
    HOX2_TEST_DATABASE(t);                                                                                     \
    Fixture f(t)

// Makes the server refuse a statement: `op` (INSERT, UPDATE, DELETE) on the
// table, for the rows meeting `when` (an expression over NEW or OLD).
[[maybe_unused]] void refuse(Fixture &f, const char *op, const char *table, const char *when = nullptr)
{
    // Without `when` there is no WHEN clause and the trigger fires for each row.
    const QString condition = when ? QStringLiteral(" WHEN (%1)").arg(s(when)) : QString();
    // SQLite takes the RAISE inside the trigger body, while PostgreSQL needs a trigger function.
    // The trigger is called refuse_ plus `op`, for instance refuse_DELETE, and a test that lifts
    // the refusal drops it by that name.
    if (f.db.backend() == QLatin1String("sqlite")) {
        f.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 FOR EACH ROW%3 "
                              "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                   .arg(s(op), s(table), condition));
    } else {
        f.exec(s("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ "
                 "BEGIN RAISE EXCEPTION 'refused by the test'; END $$ LANGUAGE plpgsql"));
        f.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 FOR EACH ROW%3 EXECUTE FUNCTION refuse()")
                   .arg(s(op), s(table), condition));
    }
}

} // namespace
