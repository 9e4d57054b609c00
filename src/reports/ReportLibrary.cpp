/*
 * Gives template scripts their callable functions: plain conversions handed on to DaxFunctions,
 * and data calls that work on the views of a ViewSet. A data call passes its dataset name through
 * find and open, which opens a closed view on demand, and does its work inside guard, which turns
 * exceptions into script errors. Cursor, filter and rows live in the views themselves, so what one
 * call moves or filters the next call sees. QuerySQL runs its own error handling and puts its view
 * on a separate connection, which stays in place until the destructor puts the view's own back.
 */
#include "ReportLibrary.h"

#include "base/DaxFunctions.h"
#include "TemplateQuery.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/Views.h"

#include <QDateTime>
#include <QJSEngine>

namespace report {

// The engine is held by reference and the view set by plain pointer, so both must outlive this
// object; the destructor still asks the view set for a database.
ReportLibrary::ReportLibrary(QJSEngine &engine, ViewSet *views, QObject *parent)
    : QObject(parent), m_engine(engine), m_views(views)
{
    setObjectName(QStringLiteral("dax"));
}

// The body runs before the members are destroyed, so the view has left the connection taken from
// m_queries by the time m_queries goes.
ReportLibrary::~ReportLibrary()
{
    // The rows read stay in the view; its connection is its own again.
    if (m_queryView && m_views)
        m_queryView->setConnection(m_views->databaseOf(m_queryView));
}

QString ReportLibrary::category()
{
    return QStringLiteral("DAX функции");
}

// names() parses these strings, so the function name must stay the second space-separated word,
// ended by a bracket.
const QStringList &ReportLibrary::declarations()
{
    static const QStringList d = {
        QStringLiteral("Function DateWrite( e: Extended): String //Возвращает дату прописью"),
        QStringLiteral("Function SumWrite( Summ: Extended; ShowCent: Boolean): String //Возвращает сумму прописью"),
        QStringLiteral("Function LocateData( DataBaseName, FieldName, SeekedText: String): Boolean //Выполняет поиск строки в базе данных"),
        QStringLiteral("Function TxtToInt( Text: String): Integer //Преобразует текст в целое число"),
        QStringLiteral("Function TxtToFloat( Text: String; DefaultValue: Extended): Extended //Преобразует текст в число с плавающей запятой"),
        QStringLiteral("Function FilterData( DataBaseName, FilterText: String): Boolean //Фильтр базы данных"),
        QStringLiteral("Function QuerySQL( Text: String): Boolean //Выполнение SQL запроса для рабочих баз данных в DM1.QuerySQL"),
        QStringLiteral("Function RecordCount( DataBaseName: String): Integer //Возвращает количество записей в базе данных"),
        QStringLiteral("Function DataNext( DataBaseName: String): Boolean //Перемещение на следующую запись"),
        QStringLiteral("Function DataPrior( DataBaseName: String): Boolean //Перемещение на предшествующую запись"),
        QStringLiteral("Function DataEof( DataBaseName: String): Boolean //Признак перехода за последнюю запись"),
        QStringLiteral("Function DataBof( DataBaseName: String): Boolean //Признак перехода за первую запись"),
        QStringLiteral("Function DataFirst( DataBaseName: String): Boolean //Переход на первую запись"),
        QStringLiteral("Function DataLast( DataBaseName: String): Boolean //Переход на последнюю запись"),
        QStringLiteral("Function dValue( DataBaseName, FieldName: String): Variant //Возвращает значение поля"),
        QStringLiteral("Function ShortFamily( Family: String): String //Возвращает инициалы и фамилию"),
        QStringLiteral("Function FamilyShort( Family: String): String //Возвращает фамилию и инициалы"),
    };
    return d;
}

QStringList ReportLibrary::names()
{
    QStringList out;
    // "Function DateWrite( e: Extended): String" gives "DateWrite(" as its second word, and
    // cutting at the bracket leaves "DateWrite".
    for (const QString &d : declarations())
        out << d.section(u' ', 1, 1).section(u'(', 0, 0);
    return out;
}

DataView *ReportLibrary::find(ViewSet *views, const QString &name, bool engineOnly)
{
    if (!views)
        return nullptr;
    const QString lower = name.toLower();
    // For "DM1.QbScore" the point is at 3 and the component becomes "qbscore". A name without a
    // point is refused here, and one such as "dm10.x" fails the prefix tests below.
    const int point = int(lower.indexOf(u'.'));
    if (point < 0)
        return nullptr;
    ViewSet::Module module;
    if (lower.startsWith(QLatin1String("dm1.")))
        module = ViewSet::Module::Dm1;
    else if (lower.startsWith(QLatin1String("dm2.")))
        module = ViewSet::Module::Dm2;
    else
        return nullptr;
    const QString component = lower.mid(point + 1);
    for (const ViewSet::Info &i : views->catalog()) {
        if (i.module != module || i.name.toLower() != component)
            continue;
        // The name did match, but its view is on another link; the search ends here instead of
        // trying later entries.
        if (engineOnly && i.link != ViewSet::Link::Engine)
            return nullptr;
        return i.view;
    }
    return nullptr;
}

// Callers get either an open view or null, and treat null like an unknown name. An error while
// opening is not caught here, so calls belong inside guard.
DataView *ReportLibrary::open(const QString &name, bool engineOnly)
{
    DataView *v = find(m_views, name, engineOnly);
    // An open view is returned before its kind of opening is looked at, so a view fed at run time
    // can be read by name once it has been given a statement and opened.
    if (!v || v->isOpen())
        return v;
    // A view that reads a statement given at run time has nothing to show
    // before a statement is given.
    for (const ViewSet::Info &i : m_views->catalog())
        if (i.view == v && (i.opening == ViewSet::Opening::Scratch || i.opening == ViewSet::Opening::Never))
            return nullptr;
    v->open();
    return v;
}

// Runs a data operation; a data-layer error becomes a script error that
// stops the report (told in the program's words).
template <typename F>
bool ReportLibrary::guard(const QString &what, F &&f)
{
    // Only these two exception types are handled; others pass through to the caller.
    try {
        f();
        return true;
    } catch (const DbError &) {
        // throwError only marks the error in the engine; it takes effect when control returns to
        // the script, so the C++ code must still run on to a normal return.
        m_engine.throwError(what);
    } catch (const DaxFunctions::ConversionError &e) {
        // A conversion error brings its own message, so `what` is not used for it.
        m_engine.throwError(e.message());
    }
    return false;
}

QString ReportLibrary::DateWrite(const QJSValue &e)
{
    // Tries a script Date first, then text such as "05.03.2024", and last a plain number. Text in
    // another form falls through to toNumber, so "45000" is taken as the number 45000.
    if (e.isDate())
        return DaxFunctions::DateWrite(e.toDateTime().date());
    if (e.isString()) {
        const QDate d = QDate::fromString(e.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid())
            return DaxFunctions::DateWrite(d);
    }
    // Null and undefined count as 0; toNumber would turn undefined into NaN.
    return DaxFunctions::DateWrite(e.isNull() || e.isUndefined() ? 0.0 : e.toNumber());
}

QString ReportLibrary::SumWrite(const QJSValue &summ, const QJSValue &showCent)
{
    return DaxFunctions::SumWrite(summ.toNumber(), showCent.toBool());
}

bool ReportLibrary::LocateData(const QString &dataBaseName, const QString &fieldName, const QJSValue &seekedText)
{
    bool found = false;
    // __func__ is read here, outside the lambda, so the message names the library method; inside
    // the lambda it would be "operator()". The other data calls rely on the same placement.
    guard(tr("%1: набір даних «%2» не вдалося прочитати").arg(QLatin1String(__func__), dataBaseName), [&] {
        if (DataView *v = open(dataBaseName)) {
            QVariant value = seekedText.toVariant();
            if (seekedText.isNull() || seekedText.isUndefined())
                value = QVariant();
            if (!v->hasField(fieldName)) {
                // The return leaves only the lambda: guard sees a normal end, and the method
                // answers False with this error pending.
                m_engine.throwError(tr("LocateData: у наборі даних «%1» немає поля «%2»").arg(dataBaseName, fieldName));
                return;
            }
            // A number has no letter case: an exact search finds the same
            // record and lets the key's index serve (a firm or person
            // located by its identifier).
            if (seekedText.isNumber()) {
                // Script numbers are doubles. A whole one such as 42.0 is searched as the integer
                // 42, while 2.5 stays a double.
                const double d = seekedText.toNumber();
                if (d == double(qint64(d)))
                    value = qint64(d);
                found = v->locate(fieldName, value, DataView::Exact);
            } else {
                found = v->locate(fieldName, value, DataView::CaseInsensitive);
            }
        }
    });
    return found;
}

int ReportLibrary::TxtToInt(const QJSValue &text)
{
    return DaxFunctions::TxtToInt(text.isNull() || text.isUndefined() ? QString() : text.toString());
}

QJSValue ReportLibrary::TxtToFloat(const QJSValue &text, const QJSValue &defaultValue)
{
    double r = 0;
    // The message is empty because the failure expected here is a conversion error, which supplies
    // its own text. After a failure the result is undefined.
    if (!guard(QString(), [&] {
            r = DaxFunctions::TxtToFloat(text.isNull() || text.isUndefined() ? QString() : text.toString(),
                                         defaultValue.toNumber());
        }))
        return QJSValue();
    return QJSValue(r);
}

bool ReportLibrary::FilterData(const QString &dataBaseName, const QString &filterText)
{
    // The returned False does not tell whether the filter was applied; a failed one shows only as
    // a script error.
    guard(tr("FilterData: фільтр «%1» набору даних «%2» не вдалося застосувати").arg(filterText, dataBaseName), [&] {
        // Only views on the engine link are accepted. Blank text becomes a null string, while
        // other text is passed on untrimmed.
        if (DataView *v = open(dataBaseName, true))
            v->setFilter(filterText.trimmed().isEmpty() ? QString() : filterText);
    });
    return false;
}

bool ReportLibrary::QuerySQL(const QString &text)
{
    DataView *v = find(m_views, QStringLiteral("dm1.QuerySQL"));
    if (!v)
        return false;
    // Shortened for error messages only: whitespace runs collapse and text over 80 characters is
    // cut with an ellipsis. The server gets the full text.
    QString shown = text.simplified();
    if (shown.size() > 80)
        shown = shown.left(80) + QStringLiteral("…");
    // A template only reads: one query, on a connection that cannot write.
    if (!isReadStatement(text, m_views->server().kind() == Server::Kind::Postgres)) {
        // The refusal comes before the view is touched, so rows from an earlier QuerySQL call
        // remain readable.
        m_engine.throwError(tr("QuerySQL: шаблон може лише читати дані одним запитом SELECT, а не «%1»").arg(shown));
        return false;
    }
    try {
        // The earlier result and its filter are dropped first, so the old filter does not apply to
        // the new rows.
        v->close();
        v->clearFilter();
        if (!m_queries)
            m_queries = std::make_unique<TemplateConnection>(m_views->server(), m_views->databaseOf(v));
        // Remembered before the switch, so the destructor puts the view's connection back even if
        // a later step throws.
        m_queryView = v;
        v->setConnection(m_queries->connection());
        // begin and end must pair: the inner catch calls end for any exception and rethrows, and
        // the outer one reports the data-layer errors.
        m_queries->begin();
        try {
            // The statement goes on as written, without the semicolons that
            // may end it.
            QString statement = text.trimmed();
            // Trimming after each cut also removes separated semicolons: "SELECT 1; ;" becomes
            // "SELECT 1;" and then "SELECT 1".
            while (statement.endsWith(u';'))
                statement = statement.chopped(1).trimmed();
            v->setQuery(statement);
            v->open();
        } catch (...) {
            m_queries->end();
            throw;
        }
        m_queries->end();
    } catch (const DbError &) {
        v->close();
        m_engine.throwError(tr("QuerySQL: сервер не виконав запит «%1»").arg(shown));
        return false;
    }
    // This tests columns, not rows: a SELECT that finds nothing still has field names and counts
    // as success.
    if (v->fieldNames().isEmpty()) {
        v->close();
        m_engine.throwError(tr("QuerySQL: запит «%1» не повертає рядків").arg(shown));
        return false;
    }
    return v->isOpen();
}

int ReportLibrary::RecordCount(const QString &dataBaseName)
{
    // Stays 0 when the name is unknown or reading fails.
    int n = 0;
    guard(tr("%1: набір даних «%2» не вдалося прочитати").arg(QLatin1String(__func__), dataBaseName), [&] {
        if (DataView *v = open(dataBaseName))
            n = v->rowCount();
    });
    return n;
}

bool ReportLibrary::DataNext(const QString &dataBaseName)
{
    // The cursor moves in the shared view. The returned False does not report the outcome, so
    // scripts learn of the end through DataEof.
    guard(tr("%1: набір даних «%2» не вдалося прочитати").arg(QLatin1String(__func__), dataBaseName), [&] {
        if (DataView *v = open(dataBaseName))
            v->next();
    });
    return false;
}

bool ReportLibrary::DataPrior(const QString &dataBaseName)
{
    guard(tr("%1: набір даних «%2» не вдалося прочитати").arg(QLatin1String(__func__), dataBaseName), [&] {
        if (DataView *v = open(dataBaseName))
            v->prior();
    });
    return false;
}

bool ReportLibrary::DataEof(const QString &dataBaseName)
{
    // An unknown dataset answers False, the same as one that is not yet at its end.
    bool r = false;
    guard(tr("%1: набір даних «%2» не вдалося прочитати").arg(QLatin1String(__func__), dataBaseName), [&] {
        if (DataView *v = open(dataBaseName))
            r = v->eof();
    });
    return r;
}

bool ReportLibrary::DataBof(const QString &dataBaseName)
{
    bool r = false;
    guard(tr("%1: набір даних «%2» не вдалося прочитати").arg(QLatin1String(__func__), dataBaseName), [&] {
        if (DataView *v = open(dataBaseName))
            r = v->bof();
    });
    return r;
}

bool ReportLibrary::DataFirst(const QString &dataBaseName)
{
    guard(tr("%1: набір даних «%2» не вдалося прочитати").arg(QLatin1String(__func__), dataBaseName), [&] {
        if (DataView *v = open(dataBaseName))
            v->first();
    });
    return false;
}

bool ReportLibrary::DataLast(const QString &dataBaseName)
{
    guard(tr("%1: набір даних «%2» не вдалося прочитати").arg(QLatin1String(__func__), dataBaseName), [&] {
        if (DataView *v = open(dataBaseName))
            v->last();
    });
    return false;
}

QJSValue ReportLibrary::dValue(const QString &dataBaseName, const QString &fieldName)
{
    // Three outcomes stay distinct: False for an unknown dataset or field, null for an empty
    // field, otherwise the converted value.
    QJSValue r(false);
    guard(tr("%1: набір даних «%2» не вдалося прочитати").arg(QLatin1String(__func__), dataBaseName), [&] {
        DataView *v = open(dataBaseName);
        if (!v || !v->hasField(fieldName))
            return;
        QVariant value = v->value(fieldName);
        if (value.isNull()) {
            r = QJSValue(QJSValue::NullValue);
            return;
        }
        // A bare date gets midnight added, so the script receives a Date object, which DateWrite
        // accepts directly.
        if (value.typeId() == QMetaType::QDate)
            value = QDateTime(value.toDate(), QTime(0, 0));
        r = m_engine.toScriptValue(value);
    });
    return r;
}

QString ReportLibrary::ShortFamily(const QString &family)
{
    return DaxFunctions::ShortFamily(family);
}

QString ReportLibrary::FamilyShort(const QString &family)
{
    return DaxFunctions::FamilyShort(family);
}

} // namespace report
