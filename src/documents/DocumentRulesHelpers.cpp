// The helpers of the document rules: rows read by a statement, their fields, the moments of the day, views settled or dropped.
#include "DocumentRulesParts.h"

#include "Kopecks.h"
#include "app/AuditLog.h"
#include "base/Messages.h"
#include "app/Rights.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/LiveLists.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>


namespace DocumentRulesDetail {


// After a one-step command failed nothing of it is stored: the view of the
// new document shows the database again (its row cancelled, or re-read when
// it was written before the failure).
void showDatabase(DataView *view, bool posted)
{
    try {
        if (view->state() != DataView::State::Browse)
            view->cancel();
        else if (posted)
            view->refresh();
    } catch (const DbError &) {
    }
}

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

QDateTime now()
{
    return QDateTime::currentDateTime();
}

QDateTime today()
{
    return QDate::currentDate().startOfDay();
}

QList<Row> readRows(const Server &server, const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QList<Row> rows;
    for (const QSqlRecord &rec : readRecords(db, server.translate(sql), params)) {
        Row row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), rec.value(i));
        rows << row;
    }
    return rows;
}

std::optional<Row> readRow(const Server &server, const QSqlDatabase &db, const QString &sql,
                           const QVariantList &params)
{
    const QList<Row> rows = readRows(server, db, sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QVariant field(const Row &row, const char *name)
{
    return row.value(str(name).toLower());
}

bool isEmpty(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The embedded database hands date-times read by a plain statement over as
// text; the views and the rules work with date-times.
QVariant asDateTime(const QVariant &v)
{
    if (v.isNull() || v.typeId() != QMetaType::QString)
        return v;
    const QString s = v.toString();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    return dt.isValid() ? QVariant(dt) : v;
}

// The text by which a field is compared with its snapshot.
QString textOf(const QVariant &v)
{
    return DataView::formatValue(v, QString());
}

// Whichever row a view holds unsaved goes to the database first, as any
// move of the view would do (an appended row nobody typed into is dropped).
void settle(DataView *v)
{
    if (!v || !v->isOpen())
        return;
    if (v->state() == State::Insert && !v->isModified())
        v->cancel();
    else if (v->state() != State::Browse)
        v->post();
}

// Drops what a detail view holds unsaved: its master's deletion takes its rows.
void dropPending(DataView *v)
{
    if (v && v->isOpen() && v->state() != State::Browse)
        v->cancel();
}

// The check that a save makes of the required fields, made ahead of it by
// a rule that must know that nothing but the save's own statement can fail.
void requireFields(const DataView &v)
{
    for (const QString &name : v.fieldNames()) {
        if (v.isCalculated(name) || !v.isRequired(name))
            continue;
        if (isEmpty(v.value(name)))
            throw DbError(QCoreApplication::translate("DataView", "Поле \"%1\" має бути заповнене.").arg(v.label(name)));
    }
}

// The note of an invoice's audit entry from a row read by a statement.
QString scoreNote(const Row &row, const DataView *list)
{
    const QString dateFormat = list ? list->format(QStringLiteral("Score_Date")) : QString();
    const QString custFormat = list ? list->format(QStringLiteral("Cust_Name")) : QString();
    return AuditLog::joinNote({field(row, "Score_Num").toString(),
                               DataView::formatValue(asDateTime(field(row, "Score_Date")), dateFormat),
                               DataView::formatValue(field(row, "Cust_Name"), custFormat)});
}


} // namespace DocumentRulesDetail
