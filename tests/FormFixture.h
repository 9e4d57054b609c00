/*
 * Fills the office tables by plain inserts through a fixture the caller owns. Callers choose
 * nearly all keys themselves, and rows are tied together by passing the same id again, as when an
 * invoice line names its invoice and its price. Only the two report helpers hand a key back.
 * Office keeps no state beyond the fixture reference, so the rows live as long as that database.
 */
#pragma once
// A small office for the statistical forms: structural units, price lists
// with priced services, invoices with their service lines, payment orders
// with their links, on the views' database of ViewFixture.

#include "ViewFixture.h"

#include <QDateTime>

namespace {

struct Office {
    // Held by reference, so the fixture must outlive the Office.
    Fixture &f;

    void unit(int id, const char *name, const char *ikn, int operators)
    {
        f.exec(s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name, IKN, Operator) VALUES (?, ?, ?, ?)"),
               {id, s(name), s(ikn), operators});
    }
    void kind(int id, const char *name)
    {
        f.exec(s("INSERT INTO TypePrice (ID_TypePrice, Name) VALUES (?, ?)"), {id, s(name)});
    }
    // A price of list `list`; a null group, category or VAT kind is left empty.
    void price(int list, int id, const QVariant &group, const QVariant &kind = QVariant(),
               const QVariant &category = QVariant(), const QVariant &vat = QVariant())
    {
        // The name is built from both keys, so price 7 of list 3 is "Послуга 3/7" and a test can
        // tell equal ids of different lists apart.
        f.exec(s("INSERT INTO Price (ID_PriceList, ID_Price, ID_TypeGroup, ID_TypePrice, ID_TypeCategory, ID_TypeTax, "
                 "Name) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {list, id, group, kind, category, vat, QStringLiteral("Послуга %1/%2").arg(list).arg(id)});
    }
    void invoice(int id, const QVariant &unit, const QVariant &act = QVariant())
    {
        // The invoice number is the id as text; without an act date the column stays null.
        f.exec(s("INSERT INTO Score (ID_Score, ID_ScoreStamp, Akt_Date, Score_Num) VALUES (?, ?, ?, ?)"),
               {id, unit, act, QString::number(id)});
    }
    void line(int invoice, int list, const QVariant &price, double kol, double summ)
    {
        // The unit price is worked out from the sum: 4 units for 100 give 25. With a quantity of 0
        // the sum itself becomes the price, which avoids a division by zero.
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, Kol, Cena, Summ) VALUES (?, ?, ?, ?, ?, ?)"),
               {invoice, list, price, kol, kol == 0 ? summ : summ / kol, summ});
    }
    void payment(int id, const QDateTime &date, const QList<int> &invoices)
    {
        f.exec(s("INSERT INTO Payment (ID_Payment, PaymentDate, Number) VALUES (?, ?, ?)"), {id, date, QString::number(id)});
        // One link row per invoice; an empty list leaves a payment without links.
        for (int invoice : invoices)
            f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, ?)"), {id, invoice});
    }
    int report10(const char *name, const QDate &date)
    {
        // The insert names no key, so it is asked for right afterwards and returned for the test
        // to use.
        f.exec(s("INSERT INTO ScoreLst10 (Name, DateReport) VALUES (?, ?)"), {s(name), date});
        return f.lastKey("ScoreLst10", "ID_ScoreLst10");
    }
    int report9(const char *name, const QDate &date)
    {
        f.exec(s("INSERT INTO ScoreLst9 (Name, DateReport) VALUES (?, ?)"), {s(name), date});
        return f.lastKey("ScoreLst9", "ID_ScoreLst9");
    }
};

QDateTime at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

} // namespace
