// The Edited stamps of the data view's rows: a save or deletion finds its row as it was read, or says another workstation changed it.
#include "DataView.h"

#include "DataViewKeys.h"
#include "DataViewFilter.h"
#include "DbError.h"
#include "LiveLists.h"
#include "SqlHelpers.h"
#include "SqliteFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace DataViewDetail;

QDateTime DataView::stampAfter(const QVariant &previous)
{
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime read = previous.toDateTime();
    if (!read.isValid() && previous.typeId() == QMetaType::QString) // the embedded database's text
        read = QDateTime::fromString(previous.toString().replace(u' ', u'T'), Qt::ISODateWithMs);
    return read.isValid() && now <= read ? read.addMSecs(1) : now;
}

void DataView::setStamp(const QString &field)
{
    setValue(field, stampAfter(value(field)));
}

// The condition that the row's Edited stamp is still `stamp`, exactly: the
// program writes its stamps to the millisecond, each later than the one it
// replaces. The embedded database keeps stamps as text in more than one
// spelling, compared by the moment they name. A stamp the server holds to
// the microsecond (written by other means) is read back to a millisecond
// and matches within that millisecond only.
QString DataView::stampCondition(const QVariant &stamp, QVariantList *params) const
{
    const QString column = m_stored.at(m_stampIndex);
    // (the embedded database's empty date reads as an empty text)
    if (stamp.isNull() || (stamp.typeId() == QMetaType::QString && stamp.toString().isEmpty()))
        return column + QLatin1String(" IS NULL");
    if (m_server.kind() == Server::Kind::Sqlite) {
        *params << stamp << stamp;
        return QStringLiteral("(%1 = ? OR julianday(%1) = julianday(?))").arg(column);
    }
    *params << stamp << stamp;
    return QStringLiteral("(%1 = CAST(? AS timestamp) OR (date_trunc('milliseconds', %1) <> %1 "
                          "AND abs(extract(epoch FROM %1 - CAST(? AS timestamp))) < 0.001))")
        .arg(column);
}

// A save or deletion that did not find its row as it was read: another
// workstation changed or deleted it meanwhile. What the operation wrote so
// far on the view's connection is undone, as after a failed statement.
DbError DataView::staleError(const QVariant &key, bool removing) const
{
    abandonLevel(m_db);
    bool exists = true;
    try {
        exists = rowStored(key);
    } catch (const DbError &) {
    }
    const QString what = keyText(key);
    if (!exists)
        return DbError(tr("Запис таблиці %1 з кодом %2 видалено на іншому робочому місці. Перечитайте список.")
                           .arg(m_table, what),
                       DbError::Kind::StaleRow);
    if (removing)
        return DbError(tr("Запис таблиці %1 з кодом %2 змінено на іншому робочому місці після того, як його "
                          "було прочитано. Перечитайте його і повторіть видалення.")
                           .arg(m_table, what),
                       DbError::Kind::StaleRow);
    return DbError(tr("Запис таблиці %1 з кодом %2 змінено на іншому робочому місці, поки ви його редагували. "
                      "Перечитайте його і повторіть зміни.")
                       .arg(m_table, what),
                   DbError::Kind::StaleRow);
}

bool DataView::rowStored(const QVariant &key) const
{
    QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_table, m_keyField), {key});
    return q.next();
}

// Before an edit: a row whose stored stamp is no longer the one read (saved
// meanwhile, here or on another workstation) is read again, so that the edit
// starts from the row as stored.
void DataView::takeStoredRow()
{
    if (m_stampIndex < 0 || m_table.isEmpty() || m_row < 0 || m_row >= m_keys->size())
        return;
    // A row whose page is not read, not read alone either, is read now as stored.
    const QVariant key = m_keys->at(m_row);
    const bool paged = m_pages.contains(m_row / kPageSize);
    if (!paged && !aloneHolds(key)) {
        currentAlone();
        return;
    }
    const Row &shown = current();
    std::optional<Row> stored = storedRow(key);
    if (!stored || sameValue(stored->at(m_stampIndex), shown.value(m_stampIndex)))
        return;
    computeCalculated(*stored);
    keepInCache(m_row, *stored); // into its page, or as the row read alone
    emit rowChanged(m_row);
}
