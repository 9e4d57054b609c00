#pragma once
// Functions registered on every embedded-database connection so that text
// comparisons ignore letter case for Cyrillic as well as Latin: lower(),
// upper() and the LIKE operator; and the collation "ukrainian" that lists of
// names are sorted by (the shared server has one of that name as well).

#include <QString>
#include <QStringView>

class QCollator;
class QSqlDatabase;

// The collation of document numbers ("101/2/01" before "101/10/02"): runs
// of digits compare by their value, everything else as text. Both servers
// have it by this name.
inline constexpr char kNumberCollation[] = "docnumber";

namespace SqliteFunctions {
// Compares two document numbers as the collation kNumberCollation does.
int compareNumbers(QStringView a, QStringView b);
// A new collator of the Ukrainian alphabet, as the collation compares.
QCollator *ukrainianCollator();
void install(const QSqlDatabase &db);
// LIKE of SQL: % any run, _ one character, `escape` takes the next literally;
// letter case ignored.
bool like(const QString &pattern, const QString &text, QChar escape = QChar());
}
