#pragma once
// Functions registered on every embedded-database connection so that text
// comparisons ignore letter case for Cyrillic as well as Latin: lower(),
// upper() and the LIKE operator; and the collation "ukrainian" that lists of
// names are sorted by (the shared server has one of that name as well).

#include <QString>

class QCollator;
class QSqlDatabase;

namespace SqliteFunctions {
// A new collator of the Ukrainian alphabet, as the collation compares.
QCollator *ukrainianCollator();
void install(const QSqlDatabase &db);
// LIKE of SQL: % any run, _ one character, `escape` takes the next literally;
// letter case ignored.
bool like(const QString &pattern, const QString &text, QChar escape = QChar());
}
