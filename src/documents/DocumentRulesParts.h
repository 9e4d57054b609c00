#pragma once
// What the document rules' files share: rows read by a statement, the moments of the day, and the views settled before a rule.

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

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Server;
class QSqlDatabase;

namespace DocumentRulesDetail {

using Moment = DataView::Moment;
using State = DataView::State;

const QString kDateShown = QStringLiteral("dd.mm.yyyy");

// A row read by a statement: its columns by lower-case name.
using Row = QHash<QString, QVariant>;

void showDatabase(DataView *view, bool posted);
QString str(const char *s);
QDateTime now();
QDateTime today();
QList<Row> readRows(const Server &server, const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
std::optional<Row> readRow(const Server &server, const QSqlDatabase &db, const QString &sql,
                           const QVariantList &params = {});
QVariant field(const Row &row, const char *name);
bool isEmpty(const QVariant &v);
QVariant asDateTime(const QVariant &v);
QString textOf(const QVariant &v);
void settle(DataView *v);
void dropPending(DataView *v);
void requireFields(const DataView &v);
QString scoreNote(const Row &row, const DataView *list);

} // namespace DocumentRulesDetail
