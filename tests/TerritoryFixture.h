/*
 * Gives window tests known rows to work on and short ways to read them back. A test calls
 * fillTerritory once on a Run that has started, since it needs the session and inserts fixed keys.
 * Afterwards key fetches ids the database assigned, column reads what a list window shows, and
 * chooseRow picks a row as a user would.
 */
#pragma once
// A small territory, its streets, two firms and two people for the window
// tests of the reference lists and editors.

#include "ReferenceRun.h"

#include <QDateTime>

namespace {

// Decodes the literal as UTF-8, which the Cyrillic names here depend on.
[[maybe_unused]] QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Area 32 with the city 210 (no councils), the district 220 with councils
// 80400 (settlements 80401, 80402) and 80600 (none), and the district 0 with
// a council; area 46 without districts. Firms: 1 "Рада" with two employees
// (Коваль from 2001, Бондар from 1999) and 2 "Порожня" without any.
[[maybe_unused]] void fillTerritory(Run &run)
{
    run.exec(s("INSERT INTO TypePlace (ID_TypePlace, NameSmall, Name) VALUES (1, 'с', 'село')"));
    run.exec(s("INSERT INTO TypeStreet (ID_TypeStreet, Name, NameSmall) VALUES (1, 'вулиця', 'вул.'), "
               "(2, 'провулок', 'пров.')"));
    run.exec(s("INSERT INTO Area (ID_Area, Name, NameSmall) VALUES (32, 'Київська область', '10'), "
               "(46, 'Львівська область', '13')"));
    run.exec(s("INSERT INTO Region (ID_Area, ID_Region, Name) VALUES (32, 210, 'Біла Церква'), "
               "(32, 220, 'Київський район'), (32, 0, 'Без коду')"));
    // The first column is the council's own row key; the code such as 80400 is a separate column.
    run.exec(s("INSERT INTO Advice (ID_Code, ID_Area, ID_Region, ID_Advice, Name, ID_TypePlace) VALUES "
               "(1, 32, 220, 80400, 'Лісове/с.', 'с'), (2, 32, 220, 80600, 'Рокитне/м.', 'м'), "
               "(3, 32, 0, 0, 'Рада без коду', 'с')"));
    // Here ID_Advice holds the council's row key, not its code: the value 1 leads to council
    // 80400, and 3 to the one in district 0.
    run.exec(s("INSERT INTO Place (ID_Code, ID_Area, ID_Region, ID_Advice, ID_Place, Name, ID_TypePlace) VALUES "
               "(1, 32, 220, 1, 80401, 'Нове', 'с'), (2, 32, 220, 1, 80402, 'Старе', 'с'), "
               "(3, 32, 0, 3, 1, 'Без коду', 'с')"));
    // The street key joins area, district and settlement: 32, 220 and 80401 give 3222080401.
    // "Шевченка" is in both settlements, so a street name alone does not identify a row.
    run.exec(s("INSERT INTO Street (ID_Kuatu, ID_TypeStreet, NameStreet) VALUES "
               "('3222080401', 1, 'Шевченка'), ('3222080401', 2, 'Шкільний'), ('3222080402', 1, 'Шевченка'), "
               "('3222080402', 1, 'Лісова')"));
    run.exec(s("INSERT INTO People (Family) VALUES ('Коваль Петро Іванович'), ('Бондар Іван Петрович')"));
    run.exec(s("INSERT INTO Firm (Name_Who, Name_Small) VALUES ('Рада', 'Рада'), ('Порожня', 'Порожня')"));
    run.exec(s("INSERT INTO TypeWorking (ID_TypeWorking, Name) VALUES (1, 'голова')"));
    // The inserts of people and firms named no keys, so these are looked up by name before they
    // can be linked.
    const int koval = run.session->sql().QueryValue(s("SELECT ID_People FROM People WHERE Family LIKE 'Коваль%'")).toInt();
    const int bondar = run.session->sql().QueryValue(s("SELECT ID_People FROM People WHERE Family LIKE 'Бондар%'")).toInt();
    const int firm = run.session->sql().QueryValue(s("SELECT ID_Firm FROM Firm WHERE Name_Who = 'Рада'")).toInt();
    // The later start date goes in first, so insertion order differs from both date order and name
    // order and a test can notice which one a list uses. An empty QTime means midnight.
    run.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking, DateIn) VALUES (?, ?, 1, ?), (?, ?, 1, ?)"),
             {firm, koval, QDateTime(QDate(2001, 3, 1), QTime()), firm, bondar, QDateTime(QDate(1999, 5, 1), QTime())});
    // The rows went in by plain SQL, not through these views, so they are refreshed once all
    // tables are filled.
    for (const char *name : {"TbTypePlace", "TbTypeStreet", "TbArea", "TbRegion", "TbAdvice", "TbPlace", "TbStreet",
                             "QbPeople", "QsPeople", "QbFirm", "QsFirm", "TbWorking", "TbTypeWorking"})
        run.view(name)->refresh();
}

// A null or non-numeric result comes out as 0.
[[maybe_unused]] int key(Run &run, const char *sql)
{
    return run.session->sql().QueryValue(s(sql)).toInt();
}

// Reads the rows in the order of the view, so it serves to check sorting and filtering too; an
// empty view gives an empty list.
[[maybe_unused]] QStringList column(ListWindow *list, const char *field)
{
    QStringList out;
    DataView *v = list->view();
    const int f = v->fieldIndex(s(field));
    for (int i = 0; i < v->rowCount(); ++i)
        out << v->valueAt(i, f).toString();
    return out;
}

[[maybe_unused]] void chooseRow(ListWindow *list, const char *field, const QVariant &value)
{
    // A failed QVERIFY returns from this function only, before the choice is made, and the caller
    // runs on. Inside a Driver step, poll then notices the failure and closes the open dialogs.
    QVERIFY(list->view()->locate(s(field), value));
    list->chooseAction()->trigger();
}

} // namespace
