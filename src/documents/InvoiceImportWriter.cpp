/*
 * Writes invoices straight into the tables, with values worked out here instead of by the record
 * rules. The order is begin, then make for each invoice, then finish, all inside a transaction
 * that the caller opens and ends. begin takes the counter lock and reads the last invoice; make
 * stores the customer, then the invoice, its lines and its plots; finish adds the audit entries
 * and announces the changed tables. Private carries the numbers, the caches of reads and, on the
 * PostgreSQL server, the statements waiting to be sent. Cases not covered here throw NeedsRules.
 */
#include "documents/InvoiceImportWriter.h"

#include "data/DataView.h"
#include "data/DataViewKeys.h"
#include "data/DbError.h"
#include "data/LiveLists.h"
#include "data/Server.h"
#include "data/SqlHelpers.h"
#include "documents/Customer.h"
#include "documents/CustomerColumns.h"
#include "documents/DocumentRules.h"
#include "documents/Kopecks.h"
#include "documents/TextLookups.h"
#include "base/DaxFunctions.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace InvoiceImport::Lean {

namespace {

using Values = QList<QPair<QString, QVariant>>;
using Row = QVariantMap;

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

// Null or a text of spaces. A number is not blank even when it is 0, so a 0 is carried from
// invoice to invoice as a value.
bool isBlank(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// Two values as a data view compares them before it writes a column.
using DataViewDetail::sameValue;

// A text for a column of `width` characters; an empty text is no value.
QVariant stored(const QString &value, int width)
{
    return value.isEmpty() ? QVariant() : QVariant(value.left(width));
}

// readRow keeps the column names in lower case, because servers differ in the case they give back;
// the name is lowered here to match. A column that is missing or null gives an empty text.
QString text(const Row &row, const char *column)
{
    return row.value(str(column).toLower()).toString();
}

// Pads the bank's number to six digits: 5299 becomes "005299". storeAccount turns the text back
// into a number.
QString mfoText(const QVariant &bank)
{
    return bank.isNull() ? QString() : QStringLiteral("%1").arg(bank.toLongLong(), 6, 10, QLatin1Char('0'));
}

QDateTime now()
{
    return QDateTime::currentDateTime();
}

const QString kDateShown = QStringLiteral("dd.mm.yyyy");

// The first row of the price list's prices with a code, as the editor takes it.
struct PriceCopy {
    // Stays false when the price list has no row for the code; that answer is cached as well.
    bool found = false;
    QVariant name, unit, cena;
};

// A customer's record as it stands after the storing: its key, its name
// and address as the database holds them.
struct Record {
    int key = 0;
    QVariant name, address;
};

// The reads of a customer firm's records, each by one text.
const QString kWorkingFirst = QStringLiteral("SELECT ID_People FROM Working WHERE ID_Firm = ? "
                                             "ORDER BY ID_Firm, DateIn, ID_Working LIMIT 1");
const QString kAccountFirst = QStringLiteral("SELECT ID_BankScore FROM BankScore WHERE ID_Firm = ? "
                                             "ORDER BY ID_Firm, ID_Bank, ID_BankScore LIMIT 1");
const QString kFirmRead = QStringLiteral("SELECT ID_Code, Name_Who, Name_Towhom, Name_Whom, Address, Phone FROM Firm WHERE ID_Firm = ?");
// Ordered like kEmployment, so that the position shown in the form and the employment compared in
// storeEmployment are the same row when a person has several at one firm.
const QString kPosition = QStringLiteral("SELECT T.Name, T.Name3 FROM Working W "
                                         "JOIN TypeWorking T ON T.ID_TypeWorking = W.ID_TypeWorking "
                                         "WHERE W.ID_Firm = ? AND W.ID_People = ? "
                                         "ORDER BY W.ID_Firm, W.DateIn, W.ID_Working LIMIT 1");
// The LEFT JOIN keeps an account whose bank has no row: the bank's name is then empty, and make
// leaves the account out of the invoice.
const QString kAccountRow = QStringLiteral("SELECT A.CountNumber, A.ID_Bank, B.Name FROM BankScore A "
                                           "LEFT JOIN Bank B ON B.ID_Bank = A.ID_Bank "
                                           "WHERE A.ID_BankScore = ? AND A.ID_Firm = ?");
const QString kEmployment = QStringLiteral("SELECT ID_Working, ID_TypeWorking FROM Working "
                                           "WHERE ID_Firm = ? AND ID_People = ? "
                                           "ORDER BY ID_Firm, DateIn, ID_Working LIMIT 1");
const QString kBank = QStringLiteral("SELECT Name FROM Bank WHERE ID_Bank = ?");
const QString kAccountByNumber = QStringLiteral("SELECT ID_BankScore, ID_Bank FROM BankScore WHERE ID_Firm = ? AND CountNumber = ? "
                                                "ORDER BY ID_Firm, ID_Bank, ID_BankScore LIMIT 1");

} // namespace

// The state of one import. The server is held by reference and must outlive the writer. Reads are
// cached in two ways: `fresh` holds until the next write, `kept` until the writer ends, so a table
// that this code writes must not be read through `kept`.
struct Writer::Private {
    const Server &server;
    QSqlDatabase db;
    bool audit;
    qint64 session;

    // What the invoices carry on from the last invoice.
    Row carried;
    bool anyInvoice = false;
    QVariant registrar;
    QVariant regPeople, regAccount, regName;
    bool regFound = false;
    // The highest invoice key known so far; the number of an invoice that comes without one is
    // built from the key after it.
    qint64 lastKey = 0;
    qint64 lastNumber = 0;
    QHash<int, qint64> lastBarcode; // by subdivision
    QHash<QString, QVariant> regions;  // of a registrar firm
    QHash<int, PriceCopy> prices;
    QVariant homeCountry;
    // The tables changed, each once; finish announces them.
    QSet<QString> written;
    // The text-search entries of the invoices, written all at once at the
    // end (see begin): the trigger that writes them row by row and what
    // writes them for the invoices after `textAfter`.
    QString textTrigger, textTriggerName, textInsert;
    // The highest invoice key before the import. Invoices above it are the ones whose text entries
    // finish has to add.
    qint64 textAfter = 0;
    QList<Values> entries; // of the audit log
    // Reads of tables the import never writes, kept for the import.
    QHash<QString, std::optional<Row>> kept;

    Private(const Server &s, const QSqlDatabase &d, bool a, qint64 sess) : server(s), db(d), audit(a), session(sess) {}

    // On the shared server every statement is prepared once for the
    // import (PREPARE) and run with its values (EXECUTE), so that it is
    // parsed and planned once; the writes that give nothing back wait and
    // go in the round trip of the next statement that does, in their
    // order. The embedded file keeps its statements prepared within the
    // transaction (execQuery).
    QHash<QString, QString> names;  // statement text -> prepared name
    QStringList namesPrepared;      // that reached the server
    QStringList namesSent;          // in the round trip under way
    QStringList pending;            // statements waiting for a round trip

    static QString literal(const QSqlDatabase &db, const QVariant &v)
    {
        // The field takes the type of the value, since the driver picks the format by type. A null
        // string counts as null too and becomes NULL.
        QSqlField f(QString(), v.metaType());
        const bool null = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull());
        if (null)
            f.clear();
        else
            f.setValue(v);
        const QString text = db.driver()->formatValue(f);
        // a number goes quoted, so that the server takes its type from the
        // statement, as it does for a parameter
        const bool bare = !null && !text.isEmpty()
                          && (v.typeId() == QMetaType::Bool || text.front().isDigit() || text.front() == u'-'
                              || text.front() == u'.');
        return bare ? u'\'' + text + u'\'' : text;
    }

    // Gives the EXECUTE for a statement. On the first use of a text it also puts the PREPARE into
    // `pending`, so the caller has to append the result after this call for the two to stand in
    // the right order.
    QString executeText(const QString &sql, const QVariantList &params)
    {
        QString name = names.value(sql);
        if (name.isEmpty()) {
            // Static, so the count runs on across writers: a name left on the connection by an
            // earlier import is not given out again.
            static int counter = 0;
            name = QStringLiteral("hox_import_%1").arg(++counter);
            QString body;
            int n = 0;
            // The placeholders are numbered for PREPARE: "ID_Firm = ? AND ID_People = ?" becomes
            // "ID_Firm = $1 AND ID_People = $2". Every question mark counts as a parameter, so a
            // statement must not hold one inside a literal.
            for (const QChar c : server.translate(sql)) {
                if (c == u'?')
                    body += u'$' + QString::number(++n);
                else
                    body += c;
            }
            pending << QStringLiteral("PREPARE %1 AS %2").arg(name, body);
            namesSent << name;
            names.insert(sql, name);
        }
        if (params.isEmpty())
            return QStringLiteral("EXECUTE ") + name;
        QStringList values;
        for (const QVariant &v : params)
            values << literal(db, v);
        return QStringLiteral("EXECUTE %1 (%2)").arg(name, values.join(QLatin1String(", ")));
    }

    // Sends what waits in one round trip; the answer of its last statement.
    QSqlQuery send()
    {
        // Counted before the list is cleared; the loop below needs it to walk to the last answer.
        const qsizetype count = pending.size();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (count == 0)
            return q;
        const QString text = pending.join(QLatin1String("; "));
        // Cleared before the statements run, so a batch that fails is not sent a second time.
        pending.clear();
        // exec stands on the answer of the first statement, and each nextResult moves one further:
        // with three statements waiting, two steps reach the last. A failure of any of them ends
        // the walk.
        bool ok = q.exec(text);
        for (qsizetype i = 1; ok && i < count; ++i)
            ok = q.nextResult();
        settleSent(q, ok);
        return q;
    }

    // After a round trip: the names it prepared are known as prepared, or
    // the failure is thrown with none of them kept.
    void settleSent(QSqlQuery &q, bool ok)
    {
        if (!ok) {
            // The error is copied first, since resetting the query drops it together with the
            // result.
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            namesSent.clear();
            throw statementFailed(db, error);
        }
        // From here on the destructor knows that these names exist on the server and have to be
        // removed.
        namesPrepared << namesSent;
        namesSent.clear();
    }

    void flushPending()
    {
        if (!pending.isEmpty())
            send().finish();
    }

    // A statement whose answer is wanted, in one round trip with what waits.
    QSqlQuery run(const QString &sql, const QVariantList &params)
    {
        // The embedded file runs each statement at once, so nothing waits there and the answer
        // comes straight from execQuery.
        if (server.kind() != Server::Kind::Postgres)
            return execQuery(db, sql, params);
        sendWaitingControl(db); // the transaction's BEGIN first
        pending << executeText(sql, params);
        return send();
    }

    // A write whose answer is not wanted: it waits for the next round trip.
    void queue(const QString &sql, const QVariantList &params)
    {
        if (server.kind() != Server::Kind::Postgres) {
            execQuery(db, sql, params).finish();
            return;
        }
        // A write that the database refuses is therefore reported later, by whichever statement
        // sends the batch, and not by the call that queued it.
        pending << executeText(sql, params);
        // Keeps the text of one round trip bounded. PREPARE statements count among the hundred as
        // well.
        if (pending.size() >= 100)
            flushPending();
    }

    // Prepared statements of PostgreSQL belong to the connection and outlive the transaction, even
    // a rolled back one, so they are removed here. The result is not looked at, as a destructor
    // must not throw.
    ~Private()
    {
        if (namesPrepared.isEmpty() || !db.isOpen())
            return;
        QStringList drops;
        for (const QString &name : std::as_const(namesPrepared))
            drops << QStringLiteral("DEALLOCATE ") + name;
        QSqlQuery q(db);
        q.exec(drops.join(QLatin1String("; ")));
    }

    // Rows read since the last write: a second read of the same is the same.
    QHash<QString, std::optional<Row>> fresh;
    // The separators keep neighbouring values apart, so "1", "23" and "12", "3" give different
    // keys. The type is part of the key too: the number 5 and the text "5" are separate entries,
    // and a read sent ahead is found again only if it was asked with the same types.
    static QString readKey(const QString &sql, const QVariantList &params)
    {
        QString key = sql;
        for (const QVariant &p : params)
            key += u'\x1f' + p.toString() + u'\x1e' + QString::number(p.typeId());
        return key;
    }

    // Gives the first row, or nothing when there is none. Both answers are remembered, so a row
    // known to be missing is not asked for again before the next write.
    std::optional<Row> readRow(const QString &sql, const QVariantList &params = {})
    {
        const QString key = readKey(sql, params);
        if (const auto it = fresh.constFind(key); it != fresh.constEnd())
            return *it;
        QSqlQuery q = run(sql, params);
        std::optional<Row> row;
        if (q.next()) {
            const QSqlRecord rec = q.record();
            Row r;
            for (int i = 0; i < rec.count(); ++i)
                r.insert(rec.fieldName(i).toLower(), rec.value(i));
            row = r;
        }
        q.finish();
        fresh.insert(key, row);
        return row;
    }
    // A read of what the import does not write, once.
    std::optional<Row> keptRow(const QString &sql, const QVariantList &params)
    {
        // Not cleared by writes, unlike `fresh`. The first read goes through readRow and can be
        // answered from there.
        const QString key = readKey(sql, params);
        const auto it = kept.constFind(key);
        if (it != kept.constEnd())
            return *it;
        const auto row = readRow(sql, params);
        kept.insert(key, row);
        return row;
    }
    // Reads that the storing of one customer will make, none waiting for
    // another's answer, sent ahead in one round trip on the shared server;
    // each is kept where its later read looks (`kept`: of what the import
    // never writes, for the whole import; else until the next write).
    struct Ahead {
        QString sql;
        QVariantList params;
        bool kept;
    };
    void ahead(const QList<Ahead> &reads)
    {
        // Without a network round trip to save, the embedded file makes each read when it is
        // needed.
        if (server.kind() != Server::Kind::Postgres)
            return;
        QList<Ahead> ask;
        QList<QString> keys;
        for (const Ahead &a : reads) {
            const QString key = readKey(a.sql, a.params);
            // Skips what is already known and what stands twice in the list.
            if ((a.kept ? kept : fresh).contains(key) || keys.contains(key))
                continue;
            ask << a;
            keys << key;
        }
        if (ask.size() < 2)
            return; // one read alone gains nothing
        sendWaitingControl(db);
        // The places of the reads among the statements sent. Writes may be waiting in front, and a
        // first use adds a PREPARE: two new reads with nothing waiting give PREPARE, EXECUTE,
        // PREPARE, EXECUTE, so their answers are at 1 and 3.
        QList<qsizetype> at;
        for (const Ahead &a : std::as_const(ask)) {
            pending << executeText(a.sql, a.params);
            at << pending.size() - 1;
        }
        const qsizetype count = pending.size();
        const QString text = pending.join(QLatin1String("; "));
        pending.clear();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok = q.exec(text);
        QList<std::optional<Row>> rows;
        for (qsizetype i = 0; ok && i < count; ++i) {
            if (i > 0)
                ok = q.nextResult();
            if (ok && at.contains(i)) {
                std::optional<Row> row;
                if (q.next()) {
                    const QSqlRecord rec = q.record();
                    Row r;
                    for (int c = 0; c < rec.count(); ++c)
                        r.insert(rec.fieldName(c).toLower(), rec.value(c));
                    row = r;
                }
                if (q.lastError().isValid())
                    ok = false;
                // One entry for each read, also for a read without a row, so that rows and keys
                // keep the same index.
                rows << row;
            }
        }
        // Throws on failure, so the loop below runs only when each read has its entry in `rows`.
        settleSent(q, ok);
        for (qsizetype k = 0; k < ask.size(); ++k)
            (ask.at(k).kept ? kept : fresh).insert(keys.at(k), rows.at(k));
    }

    QVariant keyWithText(const char *table, const char *key, const char *column, const QString &t, const char *order)
    {
        // as the editor's lookups find it: among the letter-case forms of the
        // text, the first row in the order that really matches
        if (t.trimmed().isEmpty())
            return QVariant();
        // The case forms are made here and passed as values, so that finding a text does not hang
        // on how the server compares letters beyond ASCII.
        const QStringList variants = TextLookups::caseVariants(t);
        QStringList marks;
        QVariantList params;
        for (const QString &v : variants) {
            marks << QStringLiteral("?");
            params << v;
        }
        // The writes still waiting go to the server in front of this query, so a customer stored
        // for an earlier invoice is found. The answer is not cached.
        QSqlQuery q = run(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IN (%4) ORDER BY %5")
                              .arg(str(key), str(column), str(table), marks.join(QLatin1String(", ")), str(order)),
                          params);
        QVariant found;
        while (q.next())
            if (q.value(1).toString().compare(t, Qt::CaseInsensitive) == 0) {
                found = q.value(0);
                break;
            }
        q.finish();
        return found;
    }

    // The row's values that are not null, inserted; the key the server gave.
    QVariant insert(const QString &table, const QString &keyColumn, const Values &values)
    {
        QStringList columns, marks;
        QVariantList params;
        for (const auto &[column, value] : values) {
            // A null column is left out, so the default of the table applies to it instead of an
            // explicit NULL.
            if (value.isNull())
                continue;
            columns << column;
            marks << QStringLiteral("?");
            params << value;
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        written.insert(table);
        // A row read before may have changed by now, so the remembered reads are dropped at each
        // write.
        fresh.clear();
        if (server.kind() == Server::Kind::Sqlite) {
            // The embedded file gives the key of the row just inserted
            // without RETURNING, whose statement journal would make the
            // text-search index write out its pending terms at every row.
            QSqlQuery q = run(sql, params);
            const QVariant key = q.lastInsertId();
            q.finish();
            if (key.isNull())
                throw DbError(QStringLiteral("The server did not return the new row of %1.").arg(table));
            return key;
        }
        // The key is needed at once, so this insert cannot wait; it takes the queued writes along
        // in its round trip.
        QSqlQuery q = run(sql + QLatin1String(" RETURNING ") + keyColumn, params);
        if (!q.next())
            throw DbError(QStringLiteral("The server did not return the new row of %1.").arg(table));
        const QVariant key = q.value(0);
        q.finish();
        return key;
    }
    // For rows whose key nobody needs: the insert is queued. The table is not noted in `written`
    // here; make does that for the lines and plots, and the audit log is not announced.
    void insertPlain(const QString &table, const Values &values)
    {
        QStringList columns, marks;
        QVariantList params;
        for (const auto &[column, value] : values) {
            if (value.isNull())
                continue;
            columns << column;
            marks << QStringLiteral("?");
            params << value;
        }
        fresh.clear();
        queue(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
              params);
    }
    // The columns whose values differ from the row read, written.
    void update(const QString &table, const QString &keyColumn, const QVariant &key, const Row &old,
                const Values &values)
    {
        QStringList sets;
        QVariantList params;
        for (const auto &[column, value] : values) {
            // Compared with the row as it was read, so only real differences reach the database,
            // and with no difference no statement is sent.
            if (sameValue(value, old.value(column.toLower())))
                continue;
            sets << column + QLatin1String(" = ?");
            // Unlike in insert, a null is passed on here and empties the column.
            params << value;
        }
        if (sets.isEmpty())
            return;
        // The key is the last parameter because WHERE follows the SET list.
        params << key;
        fresh.clear();
        queue(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QLatin1String(", ")), keyColumn), params);
        written.insert(table);
    }

    PriceCopy price(int idPrice)
    {
        // Prices are read once for the import, those not found included.
        const auto it = prices.constFind(idPrice);
        if (it != prices.constEnd())
            return *it;
        PriceCopy p;
        if (const auto row = readRow(QStringLiteral("SELECT Name, Unit, Cena FROM Price WHERE ID_Price = ? "
                                                    "ORDER BY ID_Price, Price_Key LIMIT 1"),
                                     {idPrice})) {
            p.found = true;
            p.name = row->value(QStringLiteral("name"));
            p.unit = row->value(QStringLiteral("unit"));
            p.cena = row->value(QStringLiteral("cena"));
        }
        prices.insert(idPrice, p);
        return p;
    }
    QVariant region(const QVariant &firm)
    {
        // A firm without a row is remembered with a null region, so it is not asked for again
        // either.
        const QString k = firm.toString();
        if (!regions.contains(k)) {
            const auto row = readRow(QStringLiteral("SELECT ID_Region FROM Firm WHERE ID_Firm = ?"), {firm});
            regions.insert(k, row ? row->value(QStringLiteral("id_region")) : QVariant());
        }
        return regions.value(k);
    }

    Record storePerson(const QVariant &key, const QString &code, const QString &name,
                       const QList<QPair<QString, QString>> &texts, bool codeAsked);
    Record storeFirm(const QVariant &key, const CustomerForm &f, bool codeAsked);
    int storeTypeWorking(const QString &name, const QString &genitive);
    void storeEmployment(int firm, int people, int typeWorking);
    int storeAccount(int firm, const CustomerForm &f);
};

Writer::Writer(const Server &server, const QSqlDatabase &db, bool audit, qint64 session)
    : d(std::make_unique<Private>(server, db, audit, session))
{
}

// Defined here, where Private is complete, because destroying the pointer to it needs the whole
// type.
Writer::~Writer() = default;

// Has to run inside the caller's transaction and before the first make. The last invoice supplies
// the parties, the term and the subdivision for the new ones; without any invoice, make starts
// from fixed first values.
void Writer::begin(const QVariant &registrar)
{
    const SqlHelpers sql(d->server, d->db);
    // The numbers the import gives are read and written under the
    // invoices' counter lock, which the transaction keeps to its end: read
    // once here, they are carried on from invoice to invoice.
    d->server.lockCounter(d->db, QStringLiteral("Score"));
    if (const auto last = d->readRow(QStringLiteral("Select * From Score Where ID_Score = (Select Max(ID_Score) From Score)"))) {
        d->anyInvoice = true;
        for (const char *name : {"Admin_Firm", "Admin_People", "Admin_BankScore", "Reg_Firm", "Reg_BankScore",
                                 "Reg_People", "Reg_Writeing", "Cust_TypeUser", "Termin", "ID_ScoreStamp"}) {
            const QVariant value = last->value(str(name).toLower());
            // A blank value is not carried, so the new invoice leaves that column out.
            if (!isBlank(value))
                d->carried.insert(str(name), value);
        }
        d->lastKey = last->value(QStringLiteral("id_score")).toLongLong();
    }
    if (d->server.kind() == Server::Kind::Sqlite)
        deferTextEntries();
    // The last number used, as make adds 1 for each invoice: if the next key is 58, this holds 57
    // and the first invoice gets 58.
    d->lastNumber = sql.NextKey(QStringLiteral("Select MAX( Number) From Score")) - 1;
    d->registrar = registrar;
    // Without a registrar these values stay null, and make keeps the registrar of the last
    // invoice.
    if (!registrar.isNull() && registrar.toLongLong() > 0) {
        if (const auto w = d->readRow(QStringLiteral("SELECT ID_People FROM Working WHERE ID_Firm = ? "
                                                     "ORDER BY ID_Firm, DateIn, ID_Working LIMIT 1"),
                                      {registrar}))
            d->regPeople = w->value(QStringLiteral("id_people"));
        if (const auto a = d->readRow(QStringLiteral("SELECT ID_BankScore FROM BankScore WHERE ID_Firm = ? "
                                                     "ORDER BY ID_Firm, ID_Bank, ID_BankScore LIMIT 1"),
                                      {registrar}))
            d->regAccount = a->value(QStringLiteral("id_bankscore"));
        if (const auto f = d->readRow(QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"), {registrar})) {
            d->regFound = true;
            d->regName = f->value(QStringLiteral("name_who")).toString().left(250);
        }
    }
    // The country of a new person or firm, as their new-record rule gives it.
    d->homeCountry = 804;
    // The key 804 is used when the table has it, else the lowest key under one of these names. If
    // neither is found, 804 stays.
    if (!sql.QueryHasRows(QStringLiteral("SELECT ID_Country FROM Country WHERE ID_Country = 804"))) {
        const QVariant key = sql.QueryValue(
            QStringLiteral("SELECT MIN(ID_Country) FROM Country WHERE Name IN ('Україна', 'Украина', 'УКРАЇНА', 'УКРАИНА')"));
        if (!key.isNull())
            d->homeCountry = key;
    }
}

// ---- the customer -----------------------------------------------------------------

namespace {

using namespace CustomerColumns;

// Compares as texts, so a null in the table equals an empty text in the form and is no reason for
// an update.
bool sameTexts(const Row &row, const Values &values)
{
    for (const auto &v : values)
        if (row.value(v.first.toLower()).toString() != v.second.toString())
            return false;
    return true;
}

// The record's name and address once `values` stand in it.
Record recordOf(int key, const Row &row, const Values &values, const char *nameColumn)
{
    Record r;
    r.key = key;
    r.name = row.value(str(nameColumn).toLower());
    r.address = row.value(QStringLiteral("address"));
    for (const auto &[column, value] : values) {
        // The same comparison as in update: a column that update will not write keeps the value of
        // the row, so the record shows what the database holds afterwards.
        if (sameValue(value, row.value(column.toLower())))
            continue;
        if (column.compare(str(nameColumn), Qt::CaseInsensitive) == 0)
            r.name = value;
        else if (column.compare(QLatin1String("Address"), Qt::CaseInsensitive) == 0)
            r.address = value;
    }
    return r;
}

// For a record just inserted: there is no row to fall back on, and a column that was not given
// stays null.
Record recordOf(int key, const Values &values, const char *nameColumn)
{
    Record r;
    r.key = key;
    for (const auto &[column, value] : values) {
        if (column.compare(str(nameColumn), Qt::CaseInsensitive) == 0)
            r.name = value;
        else if (column.compare(QLatin1String("Address"), Qt::CaseInsensitive) == 0)
            r.address = value;
    }
    return r;
}

} // namespace

// By key (its values read at once), else by tax number, else by name;
// written where it differs, or made anew with the new-record defaults.
// `codeAsked`: the tax number was looked up just before, in vain.
Record Writer::Private::storePerson(const QVariant &key, const QString &code, const QString &name,
                                    const QList<QPair<QString, QString>> &texts, bool codeAsked)
{
    // The widths to which the texts are cut before storing; a column not named here is cut to 200.
    static const QHash<QString, int> widths = {{QStringLiteral("Taxcode"), 12}, {QStringLiteral("Family"), 200},
                                               {QStringLiteral("Family2"), 200}, {QStringLiteral("Family3"), 200},
                                               {QStringLiteral("Address"), 200}, {QStringLiteral("Phone"), 50}};
    Values values;
    QStringList columns;
    for (const auto &t : texts) {
        values.append({t.first, stored(t.second, widths.value(t.first, 200))});
        columns << t.first;
    }
    // Reads exactly the columns that are to be written, so the comparison below has an old value
    // for each of them.
    const QString read = personRead(columns);
    QVariant found;
    std::optional<Row> row;
    // The row is kept from this test, so a person known by key is not read a second time below.
    if (key.toLongLong() > 0 && (row = readRow(read, {key})))
        found = key;
    if (found.isNull() && !codeAsked)
        found = keyWithText("People", "ID_People", "Taxcode", code, "Family, ID_People");
    // The name decides when the code finds nobody, and the person found then takes the code of the
    // form. Two people of one name therefore end up as the first of them in the order of the
    // lookup.
    if (found.isNull())
        found = keyWithText("People", "ID_People", "Family", name, "Family, ID_People");
    if (!found.isNull()) {
        if (!row)
            row = readRow(read, {found});
        if (!row)
            throw NeedsRules(); // gone meanwhile: the rules say so
        const Record r = recordOf(found.toInt(), *row, values, "Family");
        if (!sameTexts(*row, values))
            update(QStringLiteral("People"), QStringLiteral("ID_People"), found, *row, values);
        return r;
    }
    // What a new person gets besides the texts of the form. The key comes back from the insert and
    // goes into the invoice.
    Values all = {{QStringLiteral("ID_Country"), homeCountry},
                  {QStringLiteral("Citizenship"), homeCountry},
                  {QStringLiteral("ID_TypeDoc"), 1}};
    all.append(values);
    const int made = insert(QStringLiteral("People"), QStringLiteral("ID_People"), all).toInt();
    return recordOf(made, values, "Family");
}

// Works like storePerson, on the columns of a firm: by key, then by code unless that was just
// tried, then by name, and a new firm when none of these finds one.
Record Writer::Private::storeFirm(const QVariant &key, const CustomerForm &f, bool codeAsked)
{
    const QString &read = kFirmRead;
    QVariant found;
    std::optional<Row> row;
    if (key.toLongLong() > 0 && (row = readRow(read, {key})))
        found = key;
    if (found.isNull() && !codeAsked)
        found = keyWithText("Firm", "ID_Firm", "ID_Code", f.code, "Name_Who, ID_Firm");
    if (found.isNull())
        found = keyWithText("Firm", "ID_Firm", "Name_Who", f.name, "Name_Who, ID_Firm");
    const Values values = {
        {QStringLiteral("ID_Code"), stored(f.code, 20)},      {QStringLiteral("Name_Who"), stored(f.name, 200)},
        {QStringLiteral("Name_Towhom"), stored(f.dative, 200)}, {QStringLiteral("Name_Whom"), stored(f.genitive, 200)},
        {QStringLiteral("Address"), stored(f.address, 200)},  {QStringLiteral("Phone"), stored(f.phone, 100)},
    };
    if (!found.isNull()) {
        if (!row)
            row = readRow(read, {found});
        // Found a moment ago but without a row now; the rules handle that case.
        if (!row)
            throw NeedsRules();
        const Record r = recordOf(found.toInt(), *row, values, "Name_Who");
        if (!sameTexts(*row, values))
            update(QStringLiteral("Firm"), QStringLiteral("ID_Firm"), found, *row, values);
        return r;
    }
    Values all = {{QStringLiteral("Citizenship"), homeCountry},
                  {QStringLiteral("ID_TypeFirm"), 1},
                  {QStringLiteral("ID_TypeDoc"), 19}};
    all.append(values);
    const int made = insert(QStringLiteral("Firm"), QStringLiteral("ID_Firm"), all).toInt();
    return recordOf(made, values, "Name_Who");
}

// Gives the key of a kind of work that is already stored with these very names. Nothing is
// written: a missing kind, or one whose names differ, goes to the rules.
int Writer::Private::storeTypeWorking(const QString &name, const QString &genitive)
{
    // The lookup by name shares the `kept` cache with the reads by statement. Its key begins with
    // the table's name, and the answer is a made-up row with the single column "key".
    const QString lookup = QStringLiteral("TypeWorking\x1f") + name;
    QVariant found;
    if (const auto it = kept.constFind(lookup); it != kept.constEnd()) {
        if (*it)
            found = (*it)->value(QStringLiteral("key"));
    } else {
        found = keyWithText("TypeWorking", "ID_TypeWorking", "Name", name, "Name, ID_TypeWorking");
        kept.insert(lookup, found.isNull() ? std::optional<Row>() : std::optional<Row>(Row{{QStringLiteral("key"), found}}));
    }
    if (found.isNull())
        throw NeedsRules(); // a new kind of work is numbered by the rules
    const auto row = keptRow(QStringLiteral("SELECT Name, Name3 FROM TypeWorking WHERE ID_TypeWorking = ?"), {found});
    if (!row || !sameTexts(*row, {{QStringLiteral("Name"), stored(name, 200)}, {QStringLiteral("Name3"), stored(genitive, 200)}}))
        throw NeedsRules();
    return found.toInt();
}

// Only confirms that the person's first employment at the firm is of this kind. A missing or
// different one would have to be written, which is left to the rules.
void Writer::Private::storeEmployment(int firm, int people, int typeWorking)
{
    const auto work = keptRow(kEmployment, {firm, people});
    if (!work || work->value(QStringLiteral("id_typeworking")).toInt() != typeWorking)
        throw NeedsRules();
}

// Gives the key of an account that already stands under this firm, number and bank. A bank unknown
// or under another name, or an account not found, goes to the rules, so neither table is written
// here.
int Writer::Private::storeAccount(int firm, const CustomerForm &f)
{
    const int mfo = DaxFunctions::TxtToInt(f.mfo.trimmed());
    const QString bankName = f.bankName.trimmed().left(200);
    const auto bank = keptRow(kBank, {mfo});
    if (!bank || text(*bank, "Name") != bankName)
        throw NeedsRules();
    const auto account = keptRow(kAccountByNumber, {firm, f.account.trimmed()});
    if (!account || account->value(QStringLiteral("id_bank")).toInt() != mfo)
        throw NeedsRules();
    return account->value(QStringLiteral("id_bankscore")).toInt();
}

// ---- one invoice ------------------------------------------------------------------

int Writer::make(const Invoice &inv, const std::function<bool()> &goOn)
{
    // Builds the invoice as a map from column to value, where a later insert replaces an earlier
    // one: defaults, then the last invoice, the file, the registrar, the customer and the numbers.
    // NeedsRules and Stopped can leave customer rows already written, so after either the caller
    // has to roll back. Gives the key of the new invoice.
    Private &p = *d;
    const QDateTime created = now();
    // The new invoice: today's dates, the parties, term and subdivision of
    // the last invoice.
    QMap<QString, QVariant> s; // in the order of the names: one statement text for the same columns
    s.insert(QStringLiteral("Created"), created);
    s.insert(QStringLiteral("Score_Date"), QDate::currentDate().startOfDay());
    s.insert(QStringLiteral("Agreement_Date"), QDate::currentDate().startOfDay());
    if (p.anyInvoice) {
        for (auto it = p.carried.constBegin(); it != p.carried.constEnd(); ++it)
            s.insert(it.key(), it.value());
    } else {
        // The first values for a table without invoices. The file's own numbers and customer kind
        // replace them below.
        s.insert(QStringLiteral("Score_Num"), QStringLiteral("101/1/3"));
        s.insert(QStringLiteral("Agreement_Num"), QStringLiteral("101/1/3"));
        s.insert(QStringLiteral("Cust_TypeUser"), 3);
    }
    // What the file gives.
    if (!inv.scoreNum.isEmpty())
        s.insert(QStringLiteral("Score_Num"), inv.scoreNum);
    if (inv.scoreDate.isValid())
        s.insert(QStringLiteral("Score_Date"), inv.scoreDate.startOfDay());
    if (!inv.agreementNum.isEmpty())
        s.insert(QStringLiteral("Agreement_Num"), inv.agreementNum);
    // The file's agreement date, else its invoice date; with neither, the date of today set above
    // remains.
    const QDate agreement = inv.agreementDate.isValid() ? inv.agreementDate : inv.scoreDate;
    if (agreement.isValid())
        s.insert(QStringLiteral("Agreement_Date"), agreement.startOfDay());
    if (!inv.note.isEmpty())
        s.insert(QStringLiteral("Note"), inv.note);
    if (!p.registrar.isNull() && p.registrar.toLongLong() > 0) {
        s.insert(QStringLiteral("Reg_Firm"), p.registrar);
        // Set even when null: otherwise the person and account carried from the last invoice would
        // stay beside another firm. insert then leaves the null columns out.
        s.insert(QStringLiteral("Reg_People"), p.regPeople);
        s.insert(QStringLiteral("Reg_BankScore"), p.regAccount);
        if (p.regFound)
            s.insert(QStringLiteral("Reg_Name"), p.regName);
    }
    const int kind = inv.customerKind;
    s.insert(QStringLiteral("Cust_TypeUser"), kind);

    // The customer, as the editor's tab finds and stores it.
    const bool firm = Customer::isFirm(kind);
    QVariant custPeople, custFirm, custAccount;
    CustomerForm form;
    bool found = false;
    bool codeAsked = false;
    // A code of a length that is not looked up leaves codeAsked false, so the storing later tries
    // the code itself before it goes on to the name.
    if (Customer::codeLookupLength(int(inv.customerCode.size()))) {
        form.code = inv.customerCode;
        codeAsked = true;
        if (!firm) {
            const QVariant person = p.keyWithText("People", "ID_People", "Taxcode", form.code, "Family, ID_People");
            if (!person.isNull()) {
                found = true;
                custPeople = person;
                if (const auto r = p.readRow(personRead(customerPersonColumns()), {person})) {
                    form.name = text(*r, "Family");
                    form.dative = text(*r, "Family2");
                    form.genitive = text(*r, "Family3");
                    form.address = text(*r, "Address");
                    form.phone = text(*r, "Phone");
                }
            }
        } else {
            const QVariant key = p.keyWithText("Firm", "ID_Firm", "ID_Code", form.code, "Name_Who, ID_Firm");
            if (!key.isNull()) {
                found = true;
                custFirm = key;
                // The firm's own row is not for `kept`, because storeFirm may change it; the first
                // employment and the first account are read and never written here.
                p.ahead({{kWorkingFirst, {key}, true}, {kAccountFirst, {key}, true}, {kFirmRead, {key}, false}});
                if (const auto w = p.keptRow(kWorkingFirst, {key}))
                    custPeople = w->value(QStringLiteral("id_people"));
                if (const auto a = p.keptRow(kAccountFirst, {key}))
                    custAccount = a->value(QStringLiteral("id_bankscore"));
                // The representative is stored with the first four columns only: code, name and
                // its two other forms. The address and phone of that person are neither read nor
                // changed.
                const QString repRead = personRead(customerPersonColumns().mid(0, 4));
                {
                    QList<Private::Ahead> next;
                    // The keys for kEmployment are turned into int because storeEmployment asks
                    // with int; with another type the later read would not find this answer and
                    // would go to the server again.
                    if (!custPeople.isNull())
                        next << Private::Ahead{repRead, {custPeople}, false} << Private::Ahead{kPosition, {key, custPeople}, true}
                             << Private::Ahead{kEmployment, {key.toInt(), custPeople.toInt()}, true};
                    if (!custAccount.isNull())
                        next << Private::Ahead{kAccountRow, {custAccount, key}, true};
                    p.ahead(next);
                }
                if (const auto r = p.readRow(kFirmRead, {key})) {
                    form.name = text(*r, "Name_Who");
                    form.dative = text(*r, "Name_Towhom");
                    form.genitive = text(*r, "Name_Whom");
                    form.address = text(*r, "Address");
                    form.phone = text(*r, "Phone");
                }
                // (a key that is not there finds no row: not asked)
                if (const auto r = custPeople.isNull() ? std::nullopt : p.readRow(repRead, {custPeople})) {
                    form.repCode = text(*r, "Taxcode");
                    form.repName = text(*r, "Family");
                    form.repDative = text(*r, "Family2");
                    form.repGenitive = text(*r, "Family3");
                }
                if (const auto r = custPeople.isNull() ? std::nullopt : p.keptRow(kPosition, {key, custPeople})) {
                    form.position = text(*r, "Name");
                    form.positionGenitive = text(*r, "Name3");
                }
                if (const auto r = custAccount.isNull() ? std::nullopt : p.keptRow(kAccountRow, {custAccount, key})) {
                    form.account = text(*r, "CountNumber");
                    form.mfo = mfoText(r->value(QStringLiteral("id_bank")));
                    form.bankName = text(*r, "Name");
                }
                // The same test as before storeAccount below, so these two reads are sent ahead
                // only when they will be used.
                if (!form.account.trimmed().isEmpty() && !form.mfo.trimmed().isEmpty() && !form.bankName.trimmed().isEmpty())
                    p.ahead({{kBank, {DaxFunctions::TxtToInt(form.mfo.trimmed())}, true},
                             {kAccountByNumber, {key.toInt(), form.account.trimmed()}, true}});
            }
        }
    }
    customerFromFile(form, found, inv);
    // A new customer has no stored name forms: a firm takes its name unchanged in both, while a
    // person's name is put into the dative and the genitive.
    if (!found) {
        const QString name = form.name.trimmed();
        form.dative = firm ? name : DaxFunctions::PersonsDative(name);
        form.genitive = firm ? name : DaxFunctions::PersonGenitive(name);
    }
    if (form.name.trimmed().isEmpty())
        throw NeedsRules(); // no customer: the rules tell what is missing
    Customer::Keys keys;
    Record customer;
    if (!firm) {
        customer = p.storePerson(custPeople, form.code, form.name,
                                 columnTexts(customerPersonColumns(),
                                             {form.code, form.name, form.dative, form.genitive, form.address, form.phone}),
                                 codeAsked);
        keys.people = customer.key;
    } else {
        // The firm comes first, since its key is needed for the representative's employment and
        // for the account.
        customer = p.storeFirm(custFirm, form, codeAsked);
        keys.firm = customer.key;
        // The representative's fields are filled from the stored firm, so for a firm not found by
        // its code this part is passed over.
        if (!form.repName.trimmed().isEmpty()) {
            const QStringList columns = customerPersonColumns().mid(0, 4);
            keys.people = p.storePerson(custPeople, form.repCode, form.repName,
                                        columnTexts(columns, {form.repCode, form.repName, form.repDative, form.repGenitive}),
                                        false)
                              .key;
            if (!form.position.trimmed().isEmpty())
                p.storeEmployment(keys.firm, keys.people, p.storeTypeWorking(form.position, form.positionGenitive));
        }
        if (!form.account.trimmed().isEmpty() && !form.mfo.trimmed().isEmpty() && !form.bankName.trimmed().isEmpty())
            keys.account = p.storeAccount(keys.firm, form);
    }
    s.insert(QStringLiteral("Cust_People"), keys.people);
    s.insert(QStringLiteral("Cust_Firm"), keys.firm);
    s.insert(QStringLiteral("Cust_BankScore"), keys.account);
    s.insert(QStringLiteral("Cust_Name"), form.name.left(200));
    // The parties the save requires.
    const auto zero = [&s](const char *field) { return s.value(str(field)).toLongLong() == 0; };
    if (zero("Admin_Firm") || zero("Reg_Firm") || isBlank(s.value(QStringLiteral("ID_ScoreStamp"))) || customer.key == 0)
        throw NeedsRules();
    // The names the invoice copies.
    if (p.regFound && sameValue(s.value(QStringLiteral("Reg_Firm")), p.registrar)) {
        s.insert(QStringLiteral("Reg_Name"), p.regName);
    } else if (const auto r = p.keptRow(QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"),
                                        {s.value(QStringLiteral("Reg_Firm"))})) {
        s.insert(QStringLiteral("Reg_Name"), r->value(QStringLiteral("name_who")).toString().left(250));
    }
    // The name as the customer's record now holds it replaces the one taken from the form.
    if (!customer.name.isNull())
        s.insert(QStringLiteral("Cust_Name"), customer.name.toString().left(250));

    // The numbers under the lock: the invoice number from the next key,
    // the agreement's and act's numbers from it, the entry number, the
    // barcode of the subdivision.
    const int stamp = s.value(QStringLiteral("ID_ScoreStamp")).toInt();
    // With 57 as the last key and subdivision 3, an invoice without a number becomes "101/58/3".
    if (s.value(QStringLiteral("Score_Num")).toString().trimmed().isEmpty())
        s.insert(QStringLiteral("Score_Num"), QStringLiteral("101/%1/%2").arg(p.lastKey + 1).arg(stamp));
    const QString scoreNum = s.value(QStringLiteral("Score_Num")).toString();
    // An agreement or act without a number of its own takes the number of the invoice.
    for (const char *name : {"Agreement_Num", "Akt_Num"})
        if (s.value(str(name)).toString().trimmed().isEmpty())
            s.insert(str(name), scoreNum);
    const int number = int(p.lastNumber + 1);
    s.insert(QStringLiteral("Number"), number);
    // The subdivision is padded to two digits: 3 gives the prefix 3500317 and the base
    // 3500317000000000, which leaves nine digits for the count within the subdivision.
    const qint64 prefix = (QStringLiteral("350") + QStringLiteral("%1").arg(stamp, 2, 10, QLatin1Char('0'))
                           + QStringLiteral("17"))
                              .toLongLong();
    const qint64 base = prefix * 1000000000LL;
    if (!p.lastBarcode.contains(stamp)) {
        // The query below does not go through run, so the waiting writes have to be sent before
        // it.
        p.flushPending();
        const QString low = QString::number(base);
        const QString high = QString::number(base + 1000000000LL);
        // Asked once for each subdivision and then counted on in memory. One is taken off because
        // the next line adds it for each invoice.
        p.lastBarcode.insert(stamp, SqlHelpers(p.server, p.db)
                                        .NextKey64(QStringLiteral("Select Barcode From Score "
                                                                  "Where Barcode > ? And Barcode < ? And Length(Barcode) = ? "
                                                                  "Order By Barcode Desc Limit 1"),
                                                   {low, high, int(low.size())})
                                        - 1);
    }
    qint64 barcode = p.lastBarcode.value(stamp) + 1;
    // A value under the base is a bare count, from a subdivision without barcodes in this range: 1
    // becomes 3500317000000001.
    if (barcode < base)
        barcode += base;
    s.insert(QStringLiteral("Barcode"), QString::number(barcode));
    const auto shown = [&s](const char *name) { return DataView::formatValue(s.value(str(name)), kDateShown); };
    // The title under which the invoice is listed, made from the final numbers and dates, so it
    // has to come after all of them are set.
    s.insert(QStringLiteral("ListName"), (QStringLiteral("Рахунок № ") + scoreNum + QStringLiteral(" від ")
                                          + shown("Score_Date") + QStringLiteral(" - угода № ")
                                          + s.value(QStringLiteral("Agreement_Num")).toString() + QStringLiteral(" від ")
                                          + shown("Agreement_Date"))
                                             .left(100));

    // The lines as the recalculation leaves them, and the totals.
    QList<Values> lines;
    Decimal taxed, untaxed;
    const QVariant region = p.region(s.value(QStringLiteral("Reg_Firm")));
    for (const Line &l : inv.lines) {
        const PriceCopy price = p.price(l.idPrice);
        // The file's price wins over the price list. With 150 in the list and 120 in the file, the
        // line gets 120, and a quantity of 2 gives 240; with no price in the file it gets 150 and
        // 300. If neither is above zero, the column stays null.
        QVariant cena;
        if (price.found && price.cena.toDouble() > 0)
            cena = price.cena.toDouble();
        if (l.price > 0)
            cena = l.price;
        Decimal unit = Decimal::fromDouble(cena.toDouble());
        if (unit.isZero() || unit.isNegative())
            unit = Decimal::fromDouble(price.cena.toDouble());
        const Decimal sum = Decimal::fromDouble(l.quantity) * unit;
        (l.typeTax == 0 ? taxed : untaxed) += sum;
        Values row = {{QStringLiteral("ID_PriceList"), l.idPriceList}, {QStringLiteral("ID_Price"), l.idPrice},
                      {QStringLiteral("ID_TypeTax"), l.typeTax},       {QStringLiteral("ID_TypePay"), l.typePay},
                      {QStringLiteral("Kol"), l.quantity},             {QStringLiteral("Cena"), cena},
                      {QStringLiteral("Summ"), sum.toDouble()},        {QStringLiteral("Created"), now()},
                      {QStringLiteral("Edited"), now()}};
        // The name, unit and price are copied into the line, so a later change of the price list
        // does not reach this invoice. A code without a row leaves these columns out.
        if (price.found) {
            row << qMakePair(QStringLiteral("Price_Cena"), price.cena)
                << qMakePair(QStringLiteral("Price_Code"),
                             QVariant(DocumentRules::PriceCode(l.idPrice, region, s.value(QStringLiteral("ID_ScoreStamp")),
                                                               scoreNum, number, l.typePay)))
                << qMakePair(QStringLiteral("Price_Name"), price.name) << qMakePair(QStringLiteral("Price_Unit"), price.unit);
        }
        lines << row;
    }
    // An invoice without lines gets no totals at all, not zeros.
    if (!inv.lines.isEmpty()) {
        // VAT is taken once from the whole taxed sum, not line by line. With 240 taxed and 100
        // untaxed it is 48, the sum is 340 and the full sum 388.
        const Decimal vat = Decimal::fromKopecks(taxed.percentKopecks(20));
        s.insert(QStringLiteral("Summ"), (taxed + untaxed).toDouble());
        s.insert(QStringLiteral("Sum_PDV"), vat.toDouble());
        s.insert(QStringLiteral("Sum_Full"), (vat + taxed + untaxed).toDouble());
    }
    s.insert(QStringLiteral("Edited"), now());

    Values score;
    for (auto it = s.constBegin(); it != s.constEnd(); ++it)
        score.append({it.key(), it.value()});
    const QVariant key = p.insert(QStringLiteral("Score"), QStringLiteral("ID_Score"), score);
    // The counters move on after the insert has succeeded, so the next invoice continues from what
    // was really written.
    p.lastKey = std::max(p.lastKey, key.toLongLong());
    p.lastNumber = std::max<qint64>(p.lastNumber, number);
    p.lastBarcode.insert(stamp, std::max(p.lastBarcode.value(stamp), barcode));
    // What the next invoice takes from this one.
    p.anyInvoice = true;
    p.carried.clear();
    // The same names as in begin; the two lists have to agree, or the second invoice of an import
    // would carry on other columns than the first.
    for (const char *name : {"Admin_Firm", "Admin_People", "Admin_BankScore", "Reg_Firm", "Reg_BankScore",
                             "Reg_People", "Reg_Writeing", "Cust_TypeUser", "Termin", "ID_ScoreStamp"}) {
        const QVariant value = s.value(str(name));
        if (!isBlank(value))
            p.carried.insert(str(name), value);
    }

    // A cancel is heard between the lines written.
    for (Values &row : lines) {
        // The invoice row is already written at this point, so a stop here relies on the caller's
        // rollback. An empty goOn means that the import cannot be stopped here.
        if (goOn && !goOn())
            throw Stopped();
        // The lines were worked out before the invoice had a key, so the key is added only now.
        row.prepend({QStringLiteral("ID_Score"), key});
        p.insertPlain(QStringLiteral("ScoreLnk"), row);
    }
    if (!lines.isEmpty())
        p.written.insert(QStringLiteral("ScoreLnk"));

    // The plots: a copy of the invoice's plot before, or the customer's
    // name and address.
    Row previous;
    bool hasPrevious = false;
    for (const Plot &plot : inv.plots) {
        QMap<QString, QVariant> o;
        o.insert(QStringLiteral("Created"), now());
        o.insert(QStringLiteral("ID_TypeUser"), 1);
        if (hasPrevious) {
            // The area is not among the copied columns: a second plot without an area gets the
            // first plot's holder and address but no area of its own. The copied IKN is replaced
            // below by the plot's own.
            for (const char *name : {"IKN", "NameUser", "ID_TypeUser", "Address", "Document", "Summ"}) {
                const QVariant v = previous.value(str(name));
                if (!isBlank(v))
                    o.insert(str(name), v);
            }
        } else {
            o.insert(QStringLiteral("NameUser"), s.value(QStringLiteral("Cust_Name")));
            o.insert(QStringLiteral("ID_TypeUser"), firm ? 3 : 1);
            o.insert(QStringLiteral("NameUser"), customer.name);
            o.insert(QStringLiteral("Address"), customer.address);
        }
        o.insert(QStringLiteral("IKN"), plot.ikn);
        // An area of 0 means that the file gave none, and the column is left out.
        if (plot.area > 0)
            o.insert(QStringLiteral("Area"), plot.area);
        o.insert(QStringLiteral("Edited"), now());
        Values row = {{QStringLiteral("ID_Score"), key}};
        for (auto it = o.constBegin(); it != o.constEnd(); ++it)
            row.append({it.key(), it.value()});
        p.insertPlain(QStringLiteral("ScoreObj"), row);
        previous.clear();
        // Kept as written, so a third plot copies from the second and not from the first.
        for (auto it = o.constBegin(); it != o.constEnd(); ++it)
            previous.insert(it.key(), it.value());
        hasPrevious = true;
    }
    if (!inv.plots.isEmpty())
        p.written.insert(QStringLiteral("ScoreObj"));

    // The audit entries go in with the commit, after the documents, as the
    // rules send them: a cancelled import takes no number of the log.
    if (p.audit)
        p.entries.append(Values{
                      {QStringLiteral("ID_EventUser"), p.session},
                       {QStringLiteral("ID_TypeEvent"), 1},
                       {QStringLiteral("DateEdit"), now()},
                       {QStringLiteral("TableName"), QStringLiteral("score")},
                       {QStringLiteral("ID_Code"), key},
                       {QStringLiteral("Note"), QStringList({scoreNum, shown("Score_Date"), s.value(QStringLiteral("Cust_Name")).toString()})
                                                    .join(QStringLiteral(" | "))
                                                    .left(200)}});
    return key.toInt();
}

// On the embedded file the text-search index of the invoices takes each
// invoice's entries by a trigger; each statement that writes an invoice
// then makes the index write its pending entries out as a segment of their
// own and merge segments, which costs more than the invoice itself. For
// the import the trigger steps aside within the transaction: the entries
// of all its invoices go in by one statement at the end, with the very
// columns the trigger writes, and the trigger comes back as it was. A
// trigger of another shape is left to do its work.
void Writer::deferTextEntries()
{
    // Finds the trigger and, when its text has the known shape, drops it and keeps what finish
    // needs to add the entries and to make it again. On any early return textTrigger stays empty,
    // and finish then does nothing about the text index.
    const auto trigger = d->readRow(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' "
                                                   "AND tbl_name = 'Score' AND name = 'ScoreText_Insert'"));
    if (!trigger)
        return;
    const QString sql = trigger->value(QStringLiteral("sql")).toString();
    // The first group takes the columns of the index, the second the values of the new row. Both
    // begin with the key, and both are used again in the order in which they stand.
    static const QRegularExpression shape(
        QStringLiteral("^CREATE TRIGGER (?:IF NOT EXISTS )?ScoreText_Insert AFTER INSERT ON Score BEGIN\\s*"
                       "INSERT INTO ScoreText \\((rowid(?:, \\w+)+)\\) VALUES \\((new\\.ID_Score(?:, new\\.\\w+)+)\\);\\s*END$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shape.match(sql);
    if (!m.hasMatch())
        return;
    // "new.ID_Score, new.Note" becomes "ID_Score, Note": the same columns, read from the table
    // instead of from the row being inserted.
    QStringList values = m.captured(2).split(QStringLiteral(", "));
    for (QString &v : values)
        v.remove(0, 4); // "new."
    d->textInsert = QStringLiteral("INSERT INTO ScoreText (%1) SELECT %2 FROM Score WHERE ID_Score > ? ORDER BY ID_Score")
                        .arg(m.captured(1), values.join(QLatin1String(", ")));
    // An empty table gives null, which reads as 0, so all invoices of the import lie above it. The
    // selection rests on new invoices getting higher keys than those present.
    d->textAfter = SqlHelpers(d->server, d->db).QueryValue(QStringLiteral("SELECT MAX(ID_Score) FROM Score")).toLongLong();
    d->textTrigger = sql;
    d->textTriggerName = trigger->value(QStringLiteral("name")).toString();
    // Dropping a trigger is part of the transaction in SQLite, so a rollback brings it back.
    // Before a commit, finish must have made it again.
    execQuery(d->db, QStringLiteral("DROP TRIGGER ") + d->textTriggerName);
}

// To be called once after the last invoice and before the commit. Without it the audit entries,
// the writes still waiting and, on the embedded file, the text entries and their trigger would be
// lost.
void Writer::finish()
{
    for (const Values &entry : std::as_const(d->entries))
        d->insertPlain(QStringLiteral("EventEdit"), entry);
    d->entries.clear();
    // Sends the last writes, so that a refusal by the database is thrown here, while the caller
    // can still roll back.
    d->flushPending();
    if (!d->textTrigger.isEmpty()) {
        execQuery(d->db, d->textInsert, {d->textAfter});
        execQuery(d->db, d->textTrigger);
        // Emptied so that a second call would not try to create the trigger again.
        d->textTrigger.clear();
    }
    // `written` is a set, so each table is announced once, however many invoices were made.
    for (const QString &table : std::as_const(d->written))
        LiveLists::announce(d->server, d->db, table);
}

} // namespace InvoiceImport::Lean
