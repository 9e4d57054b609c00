#include "Structure.h"

#include "Connection.h"
#include "DbError.h"
#include "GroupRights.h"
#include "ScriptFiles.h"
#include "SqlHelpers.h"
#include "base/Messages.h"
#include "base/WorkstationSettings.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The tables of the cadastre's schema that the program opens but never
// creates one by one; a database without them gets them from these scripts.
struct SchemaScript {
    const char *probeTable;
    const char *script;
};
const SchemaScript kCadastreSchema[] = {
    {"TypeWorking", "Reference.Sql"},
    {"Object", "Cadastre.Sql"},
};

enum class On { OleDb, Engine };
enum class Before { Nothing, Create, EnsureTypeLand };

struct Dm2Step {
    std::initializer_list<const char *> tables;
    On on;
    Before before;
};

const Dm2Step kDm2Steps[] = {
    {{"TypeWorking", "TypePlace", "TypeStreet", "TypeReg", "TypeFirm", "TypeCost", "TypeLegal", "TypeOrg",
      "TypeDec", "TypeDoc"},
     On::OleDb, Before::Nothing},
    {{"TypeLand"}, On::OleDb, Before::EnsureTypeLand},
    {{"TypeLimit", "TypeOwner", "TypePerson", "TypeTake", "TypeServ", "TypeTech", "TypeUses", "TypeLitera",
      "TypePoint", "TypeMat", "TypeEng", "TypeRoom"},
     On::OleDb, Before::Nothing},
    {{"TypeStatus"}, On::OleDb, Before::Create},
    {{"TypeUser", "TypeRight", "TypeAkt", "Country", "Area"}, On::OleDb, Before::Nothing},
    {{"Region", "Advice", "Place"}, On::Engine, Before::Nothing},
    {{"Street"}, On::OleDb, Before::Nothing},
    {{"Ksp"}, On::Engine, Before::Nothing},
    {{"Uses", "UsesLnk", "Export"}, On::OleDb, Before::Nothing},
    {{"TypeState", "TypeWork", "TypeBlank", "TypeVisit", "TypeActivity", "TypePrice", "TypeCategory",
      "TypeGroup", "TypeRole", "Access", "Role"},
     On::OleDb, Before::Create},
    {{"RoleLnk"}, On::Engine, Before::Create},
    {{"EventUser"}, On::OleDb, Before::Create},
    {{"EventEdit"}, On::OleDb, Before::Create},
};

QString str(const char *s)
{
    return QString::fromLatin1(s);
}

} // namespace

Structure::Structure(const Connection &connection, QString workFolder, StepReport report)
    : m_connection(connection), m_workFolder(std::move(workFolder)), m_report(std::move(report))
{
}

void Structure::step(const QString &text) const
{
    if (m_report)
        m_report(text);
}

SqlHelpers Structure::helpers(const QSqlDatabase &db) const
{
    return SqlHelpers(m_connection.server(), db);
}

void Structure::RunUpdateScript(const QString &name) const
{
    const QString path = ScriptFiles::upgradeScript(m_workFolder, m_connection.server().kind(), name);
    if (!path.isEmpty())
        helpers(m_connection.oleDb()).ExecSqlFile(path);
}

double Structure::typeLength(const QString &typeText)
{
    try {
        return DaxFunctions::TxtToFloat(typeText, 0);
    } catch (const DaxFunctions::ConversionError &) {
        return 0;
    }
}

void Structure::EnsureFields(const QString &table, const QList<Field> &fields) const
{
    const QSqlDatabase db = m_connection.oleDb();
    const Server &server = m_connection.server();
    for (const Field &f : fields) {
        const auto column = server.column(db, table, f.name);
        if (!column) {
            step(QCoreApplication::translate("Structure", "Создание поля %1 для базы %2").arg(f.name, table));
            helpers(db).ExecSql(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, f.name, f.type));
            continue;
        }
        const bool text = column->dataType.contains(QLatin1String("char")) || column->dataType == QLatin1String("text");
        const double length = typeLength(f.type);
        if (text && length > 0 && length != column->maxLength) {
            step(QCoreApplication::translate("Structure", "Изменение поля %1 для базы %2").arg(f.name, table));
            server.alterColumn(db, table, f.name, f.type);
        }
    }
}

void Structure::runUpgradeSteps(const QString &storedVersion) const
{
    if (storedVersion == WorkstationSettings::ProgramVersion)
        return;
    const SqlHelpers ole = helpers(m_connection.oleDb());
    // A step that looks into a table applies to an existing table only: a
    // missing one is created later from its script, already up to date.
    const auto exists = [&](const char *table) { return ole.TableExists(str(table)); };
    if (exists("TypeRole") && !ole.QueryHasRows(QStringLiteral("Select ID_TypeRole From TypeRole Where ID_TypeRole = 90")))
        RunUpdateScript(QStringLiteral("Update2001.Sql"));
    if (exists("TypeWorking") && !ole.ColumnExists(QStringLiteral("TypeWorking"), QStringLiteral("Name2")))
        RunUpdateScript(QStringLiteral("Update2002.Sql"));
    if (exists("Firm") && !ole.ColumnHasType(QStringLiteral("Firm"), QStringLiteral("ID_Taxpdv"), 20, QStringLiteral("varchar")))
        RunUpdateScript(QStringLiteral("Update2003.Sql"));
    if (exists("ScoreObj") && !ole.ColumnExists(QStringLiteral("ScoreObj"), QStringLiteral("Document")))
        RunUpdateScript(QStringLiteral("Update2004.Sql"));
    if (!exists("TypeScore"))
        RunUpdateScript(QStringLiteral("TypeScore.sql"));
    if (!ole.ColumnExists(QStringLiteral("EventEdit"), QStringLiteral("ID_EventEdit"))) {
        for (const char *name : {"Update2006a.Sql", "Update2006b.Sql", "Update2006c.Sql", "Update2006d.Sql"})
            RunUpdateScript(str(name));
    }
}

void Structure::createIfMissing(const QString &table, const QSqlDatabase &db) const
{
    const SqlHelpers h = helpers(db);
    if (!h.TableExists(table))
        h.ExecSqlFile(ScriptFiles::creationScript(m_workFolder, m_connection.server().kind(), table));
}

void Structure::ensureCadastre() const
{
    const SqlHelpers h = helpers(m_connection.oleDb());
    for (const SchemaScript &s : kCadastreSchema) {
        if (!h.TableExists(str(s.probeTable)))
            h.ExecSqlFile(ScriptFiles::creationScript(m_workFolder, m_connection.server().kind(),
                                                      QFileInfo(str(s.script)).completeBaseName()));
    }
}

// Lists of names read in the Ukrainian alphabet, through indexes of their
// own. Each script runs only when what it makes is missing, so that a login
// that may not change the structure starts as before.
void Structure::ensureNameOrder() const
{
    const Server::Kind kind = m_connection.server().kind();
    const SqlHelpers h = helpers(m_connection.oleDb());
    const bool postgres = kind == Server::Kind::Postgres;
    try {
        if (!m_connection.server().hasTextCollation(m_connection.oleDb())
            || (postgres && !h.QueryHasRows(QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = 'docnumber'"))))
            h.ExecSqlFile(ScriptFiles::creationScript(m_workFolder, kind, QStringLiteral("Collation")));
        ensureOrderIndexes(QStringLiteral("NameOrder"), QStringLiteral("SE_People_Order"));
    } catch (const DbError &) {
        // A login that may not change the structure: the lists sort as the
        // server can until an owner starts the program.
        step(QCoreApplication::translate("Structure", "Порядок українського алфавіту для списків не встановлено"));
    }
}

// Runs the script of indexes `script` when `probe`, an index (or on the
// embedded database any object) that it makes, is missing.
void Structure::ensureOrderIndexes(const QString &script, const QString &probe) const
{
    const Server::Kind kind = m_connection.server().kind();
    const SqlHelpers h = helpers(m_connection.oleDb());
    const bool exists = kind == Server::Kind::Postgres
        ? h.QueryHasRows(QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = ?"), {probe.toLower()})
        : h.QueryHasRows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {probe});
    if (!exists)
        h.ExecSqlFile(ScriptFiles::creationScript(m_workFolder, kind, script));
}

bool Structure::indexExists(const QString &name) const
{
    const SqlHelpers h = helpers(m_connection.oleDb());
    return m_connection.server().kind() == Server::Kind::Postgres
        ? h.QueryHasRows(QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = ?"), {name.toLower()})
        : h.QueryHasRows(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {name});
}

bool Structure::ownsTable(const QString &table) const
{
    if (m_connection.server().kind() != Server::Kind::Postgres)
        return true; // the embedded file is its user's
    return helpers(m_connection.oleDb())
        .QueryHasRows(QStringLiteral("SELECT 1 FROM pg_tables WHERE tablename = ? "
                                     "AND pg_has_role(current_user, tableowner, 'MEMBER')"),
                      {table.toLower()});
}

// A database made before the barcodes were unique gets their index, made
// only by a login that owns the invoices' table. Where two invoices already
// share a barcode the index cannot be made: stored barcodes are never
// renumbered, so the start goes on without it and says so in the loading
// steps.
void Structure::ensureBarcodeIndex() const
{
    const QString index = QStringLiteral("SE_Score_Barcode");
    try {
        if (indexExists(index) || !ownsTable(QStringLiteral("Score")))
            return; // a later start by the owner makes it
        helpers(m_connection.engine())
            .ExecSql(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS SE_Score_Barcode ON Score (Barcode)"));
    } catch (const DbError &) {
        bool repeated = false;
        try {
            repeated = helpers(m_connection.oleDb())
                           .QueryHasRows(QStringLiteral("SELECT Barcode FROM Score WHERE Barcode IS NOT NULL "
                                                        "GROUP BY Barcode HAVING COUNT(*) > 1"));
        } catch (const DbError &) {
        }
        step(repeated
                 ? QCoreApplication::translate("Structure", "Штрих-коди рахунків повторюються: унікальний індекс SE_Score_Barcode не створено")
                 : QCoreApplication::translate("Structure", "Унікальний індекс штрих-кодів рахунків SE_Score_Barcode не створено"));
    }
}

bool Structure::guarded(const std::function<void()> &sequence) const
{
    try {
        sequence();
        return true;
    } catch (const DbError &e) {
        Messages::current().message(Messages::Kind::Error, e.message());
    } catch (const std::exception &e) {
        Messages::current().message(Messages::Kind::Error, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool Structure::openDm2(const QString &storedVersion, const OpenTable &open) const
{
    return guarded([&] { runDm2(storedVersion, open); });
}

bool Structure::openDm1(const OpenTable &open) const
{
    return guarded([&] { runDm1(open); });
}

void Structure::createAll(const QString &storedVersion) const
{
    runDm2(storedVersion, {});
    runDm1({});
}

void Structure::runDm2(const QString &storedVersion, const OpenTable &open) const
{
    ensureCadastre();
    ensureNameOrder();
    runUpgradeSteps(storedVersion);
    step(QCoreApplication::translate("Structure", "Открытие таблиц общего назначения:"));
    for (const Dm2Step &s : kDm2Steps) {
        const QSqlDatabase db = s.on == On::Engine ? m_connection.engine() : m_connection.oleDb();
        for (const char *t : s.tables) {
            const QString table = str(t);
            step(table);
            if (s.before == Before::Create)
                createIfMissing(table, db);
            else if (s.before == Before::EnsureTypeLand)
                EnsureFields(table, {{QStringLiteral("ID_Type"), QStringLiteral("Int")}});
            if (open)
                open(table);
        }
    }
}

void Structure::runDm1(const OpenTable &open) const
{
    const QSqlDatabase engine = m_connection.engine();
    const SqlHelpers eng = helpers(engine);
    const SqlHelpers ole = helpers(m_connection.oleDb());
    const auto openStep = [&](const QString &table) {
        step(table);
        if (open)
            open(table);
    };
    const auto createStep = [&](const QString &table) {
        step(table);
        createIfMissing(table, engine);
        if (open)
            open(table);
    };

    openStep(QStringLiteral("People"));
    step(QStringLiteral("Firm"));
    if (!ole.ColumnExists(QStringLiteral("Firm"), QStringLiteral("License")))
        eng.ExecSql(QStringLiteral("ALTER TABLE Firm ADD License Varchar(200)"));
    if (open)
        open(QStringLiteral("Firm"));
    openStep(QStringLiteral("Bank"));
    step(QStringLiteral("Working"));
    if (!ole.ColumnExists(QStringLiteral("Working"), QStringLiteral("ID_TypeActivity")))
        eng.ExecSql(QStringLiteral("ALTER TABLE Working ADD ID_TypeActivity Int"));
    if (open)
        open(QStringLiteral("Working"));
    // Account numbers hold a whole IBAN, up to 34 characters; fields made
    // for the older numbers of 20 are widened.
    try {
        const char *const accounts[][2] = {{"BankScore", "CountNumber"}, {"Payment", "ID_BankScore"}};
        for (const auto &field : accounts) {
            const QString table = str(field[0]), column = str(field[1]);
            if (eng.TableExists(table) && !ole.ColumnHasType(table, column, 34, QStringLiteral("varchar"))) {
                step(QCoreApplication::translate("Structure", "Изменение поля %1 для базы %2").arg(column, table));
                m_connection.server().alterColumn(engine, table, column, QStringLiteral("varchar(34)"));
            }
        }
    } catch (const DbError &) {
        step(QCoreApplication::translate("Structure", "Поля рахунків не розширено до 34 символів"));
    }
    openStep(QStringLiteral("BankScore"));
    createStep(QStringLiteral("PriceList"));

    step(QStringLiteral("Price"));
    if (eng.TableExists(QStringLiteral("Price")) && !ole.ColumnExists(QStringLiteral("Price"), QStringLiteral("Cena")))
        eng.ExecSql(QStringLiteral("drop table price"));
    createIfMissing(QStringLiteral("Price"), engine);
    if (open)
        open(QStringLiteral("Price"));

    createStep(QStringLiteral("Score"));
    // A database made before the barcodes were unique gets their index.
    // Where two invoices already share a barcode the index cannot be made:
    // stored barcodes are never renumbered, so the start goes on without it
    // and says so in the loading steps.
    ensureBarcodeIndex();
    for (const char *t : {"ScoreLnk", "ScoreObj", "ScoreStamp", "Payment", "PaymentLnk", "TaxBlank", "TaxBlankLnk"})
        createStep(str(t));
    // The editors' further views of accounts and employments follow their
    // masters without a step of their own.
    if (open)
        open(QString());
    for (const char *t : {"ScoreLst9", "ScoreStat9", "ScoreLst10", "ScoreStat10"})
        createStep(str(t));
    // The document lists sorted by customer or payer read an index in the
    // order of names.
    try {
        ensureOrderIndexes(QStringLiteral("DocumentOrder"), QStringLiteral("SE_Score_Order"));
    } catch (const DbError &) {
        step(QCoreApplication::translate("Structure", "Порядок українського алфавіту для списків документів не встановлено"));
    }
    // The document search reads invoices by customer and number through
    // indexes, and fragments of numbers and names through trigram indexes
    // kept current by the server; a database made before them gets them here.
    try {
        ensureOrderIndexes(QStringLiteral("DocumentIndexes"), QStringLiteral("SE_Score_Num"));
        ensureOrderIndexes(QStringLiteral("DocumentText"), m_connection.server().kind() == Server::Kind::Postgres
                                                               ? QStringLiteral("SE_TaxBlank_CustNameText")
                                                               : QStringLiteral("TaxBlankText_Update"));
    } catch (const DbError &) {
        step(QCoreApplication::translate("Structure", "Індекси пошуку документів не створено"));
    }
    // The next invoice number and the last line's price list are read at
    // every save: by index, not by reading every invoice.
    try {
        ensureOrderIndexes(QStringLiteral("DocumentKeys"), QStringLiteral("SE_Score_Number"));
    } catch (const DbError &) {
        step(QCoreApplication::translate("Structure", "Індекси номерів документів не створено"));
    }
    // The electronic tax invoices need the tax office of the seller and the
    // classification and unit codes of the services.
    try {
        if (eng.TableExists(QStringLiteral("Price")) && eng.TableExists(QStringLiteral("Firm"))
            && !ole.ColumnExists(QStringLiteral("Price"), QStringLiteral("Unit_Code")))
            RunUpdateScript(QStringLiteral("UpdateTaxXml.Sql"));
    } catch (const DbError &) {
        step(QCoreApplication::translate("Structure", "Поля для електронних податкових накладних не створено"));
    }
    // The e-mail addresses of people and firms, where documents are sent.
    try {
        if (eng.TableExists(QStringLiteral("People")) && eng.TableExists(QStringLiteral("Firm"))
            && !ole.ColumnExists(QStringLiteral("Firm"), QStringLiteral("EMail")))
            RunUpdateScript(QStringLiteral("UpdateEmail.Sql"));
    } catch (const DbError &) {
        step(QCoreApplication::translate("Structure", "Поля електронної пошти людей і фірм не створено"));
    }
    // The lines of bank statements made into payment orders: made without
    // a loading step of their own.
    try {
        createIfMissing(QStringLiteral("StatementLine"), engine);
    } catch (const DbError &) {
        step(QCoreApplication::translate("Structure", "Таблицю рядків банківських виписок не створено"));
    }
    // The groups' rights kept by the server and the audit log that is only
    // appended to; a login that may not change the structure starts as before.
    try {
        GroupRights::ensure(m_connection.server(), m_connection.oleDb(), m_workFolder);
    } catch (const DbError &) {
        step(QCoreApplication::translate("Structure", "Права груп і незмінність журналу змін у базі даних не встановлено"));
    }
}
