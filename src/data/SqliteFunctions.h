#pragma once
// Functions registered on every embedded-database connection so that text
// comparisons ignore letter case for Cyrillic as well as Latin: lower(),
// upper() and the LIKE operator.

#include <QString>

class QSqlDatabase;

namespace SqliteFunctions {
void install(const QSqlDatabase &db);
// LIKE of SQL: % any run, _ one character, `escape` takes the next literally;
// letter case ignored.
bool like(const QString &pattern, const QString &text, QChar escape = QChar());
}
