#pragma once
// What the calculations of the statistical forms share: the period they run
// over, the progress they report between their statements, and the one
// transaction that stores either all of a calculation or none of it.

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;
class Server;

namespace StatForms {

// From the first to the last day of a period, both included.
struct Period {
    QDate first;
    QDate last;

    // The month of `date`: its first to its last day.
    static Period monthOf(const QDate &date);
    bool isValid() const { return first.isValid() && last.isValid() && first <= last; }
    // The bounds the statements compare a date and time with: from the start
    // of the first day up to (not including) the day after the last, so that
    // a time of day on the last day still counts.
    QDate from() const { return first; }
    QDate until() const { return last.addDays(1); }
};

// Told the steps done and the steps in all: once before the first step and
// after each. Answering false cancels the calculation, which then stores
// nothing.
using Progress = std::function<bool(int done, int total)>;

enum class Outcome { Done, Cancelled };

// One statement of a calculation and the values of its `?` marks.
struct Step {
    QString sql;
    QVariantList params;
};

// Runs the steps in one transaction on `db`: all of them are stored, or,
// when one fails (DbError passed on) or the progress cancels, none.
Outcome runSteps(const Server &server, const QSqlDatabase &db, const QList<Step> &steps,
                 const Progress &progress = {});

// An SQL expression rounding the number `expr` to the nearest whole number,
// ties to the even one, alike on both servers. `expr` is written twice.
QString roundHalfEven(const QString &expr);

} // namespace StatForms
