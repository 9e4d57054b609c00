#pragma once
// The columns of a customer's records that the invoice's customer tab
// shows and writes, and the statement that reads a person's of them: the
// same for the editor and for the import's own writer.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace CustomerColumns {

// A person's record by key: its key and `columns`.
inline QString personRead(const QStringList &columns)
{
    return QStringLiteral("SELECT ID_People, %1 FROM People WHERE ID_People = ?").arg(columns.join(QLatin1String(", ")));
}

// A person customer's columns: code, the three forms of the name, address, phone.
inline const QStringList &customerPersonColumns()
{
    static const QStringList columns = {QStringLiteral("Taxcode"), QStringLiteral("Family"), QStringLiteral("Family2"),
                                        QStringLiteral("Family3"),  QStringLiteral("Address"), QStringLiteral("Phone")};
    return columns;
}

// A firm's representative: code and the three forms of the name.
inline const QStringList &representativeColumns()
{
    static const QStringList columns = customerPersonColumns().mid(0, 4);
    return columns;
}

// The columns with the texts the tab writes into them, in the same order.
inline QList<QPair<QString, QString>> columnTexts(const QStringList &columns, const QStringList &texts)
{
    QList<QPair<QString, QString>> out;
    for (qsizetype i = 0; i < columns.size(); ++i)
        out.append({columns.at(i), texts.at(i)});
    return out;
}

} // namespace CustomerColumns
