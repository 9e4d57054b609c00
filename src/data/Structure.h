#pragma once
// The check and upgrade of the database structure at start, and the order in
// which the two data modules open their tables: before a table is opened a
// missing one is created from its script, and after a change of program
// version a series of guarded upgrade steps brings an older database up to
// date. Every table opened is reported as a loading step.

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class Connection;
class SqlHelpers;

class Structure {
public:
    using StepReport = std::function<void(const QString &)>;
    // Opens the views of one table (given as the step names it); an empty
    // name asks for the views still closed whose masters are open by now.
    using OpenTable = std::function<void(const QString &table)>;

    struct Field {
        QString name;
        QString type; // as written in SQL: "Int", "varchar(50)"
    };

    Structure(const Connection &connection, QString workFolder, StepReport report = {});

    // Runs the first of the upgrade script's places that exists, on the
    // OLE DB connection; nothing when none does.
    void RunUpdateScript(const QString &name) const;
    // Adds the missing fields of the list and resizes text fields whose
    // declared length differs from the list's, on the OLE DB connection.
    void EnsureFields(const QString &table, const QList<Field> &fields) const;
    // The number made of a type text's digits (and one separator); 0 without digits.
    static double typeLength(const QString &typeText);

    // The upgrade steps, run when the stored version is not this program's.
    void runUpgradeSteps(const QString &storedVersion) const;

    // The opening sequences. An error is shown and ends the rest of that
    // module's sequence: false then.
    bool openDm2(const QString &storedVersion, const OpenTable &open) const;
    bool openDm1(const OpenTable &open) const;

    // Both sequences without opening any view, for a database being set up:
    // every missing table, collation and index is made. An empty
    // `storedVersion` tries every guarded upgrade step, as the first start
    // of a workstation does. Throws DbError.
    void createAll(const QString &storedVersion) const;

    // Creates the table from its script when it does not exist.
    void createIfMissing(const QString &table, const QSqlDatabase &db) const;

private:
    void step(const QString &text) const;
    SqlHelpers helpers(const QSqlDatabase &db) const;
    void ensureCadastre() const;
    void ensureNameOrder() const;
    void ensureOrderIndexes(const QString &script, const QString &probe) const;
    bool indexExists(const QString &name) const;
    bool ownsTable(const QString &table) const;
    void ensureBarcodeIndex() const;
    void runDm2(const QString &storedVersion, const OpenTable &open) const;
    void runDm1(const OpenTable &open) const;
    bool guarded(const std::function<void()> &sequence) const;

    const Connection &m_connection;
    QString m_workFolder;
    StepReport m_report;
};
