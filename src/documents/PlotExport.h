#pragma once
// The export of the general list of land plots: every plot of every invoice,
// one line each, to a tab-separated Windows-1251 text with CR LF line ends,
// for use in other programs. The rows are streamed from the server to the
// file; the file is written beside the chosen one and takes its name only
// when the export has ended well, so a cancelled or failed export leaves the
// chosen file as it was.

#include <QLocale>
#include "app/Translations.h"

#include <QString>
#include <QVariant>

#include <functional>

class QSqlDatabase;
class Server;

namespace PlotExport {

// The order of the lines: cadastral number, land user's name, address.
enum class Order { Cadastre, Surname, Address };

// The save dialog's title and filter.
inline constexpr TranslatedText DialogTitle{"PlotExport", QT_TRANSLATE_NOOP("PlotExport", "Експорт загального переліку об'єктів")};
inline constexpr TranslatedText DialogFilter{"PlotExport", QT_TRANSLATE_NOOP("PlotExport", "Текстовые файлы (*.txt)")};
inline const QString DialogSuffix = QStringLiteral("txt");

// "Score_Num\tScore_Date\tPayment_Date\tIKN\tAddress\tNameUser\tArea\tSumm".
QString headerLine();
// The order field of the statement: IKN, NameUser or Address.
QString orderField(Order order);
// The statement of the rows, in the order asked for.
QString statement(const Server &server, const QSqlDatabase &db, Order order);
// The number of rows it gives.
QString countStatement();

// A value as its field's plain text: dates in the locale's short format
// with a four-digit year (and the time when it is not midnight), numbers in
// the shortest decimal form with the locale's separator and no grouping,
// nothing for an empty value. A tab or line break inside a text becomes a
// blank, so that a line always holds eight fields.
QString fieldText(const QVariant &value, const QLocale &locale = QLocale());
// The eight values of a row as one line, without the line end.
QString line(const QVariantList &values, const QLocale &locale = QLocale());

// The progress: `start` gets the number of rows before the first one is
// written; `step` the rows written so far, after each, and answers false to
// cancel.
struct Progress {
    std::function<void(int rows)> start;
    std::function<bool(int written)> step;
};

enum class Outcome {
    Written,   // the file holds the export
    Cancelled, // the chosen file was left as it was
    FileError, // it could not be written; nothing was written
    DbError,   // the server failed; the chosen file was left as it was
};
struct Result {
    Outcome outcome = Outcome::Written;
    int rows = 0;        // plot lines written
    QString message;     // for the user, in Ukrainian; empty when written
};

Result run(const Server &server, const QSqlDatabase &db, const QString &path, Order order,
           const Progress &progress = {}, const QLocale &locale = QLocale());

} // namespace PlotExport
