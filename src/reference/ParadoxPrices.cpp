// The reading half of the import of prices (PriceImport.h): the four fields
// of every record of a Paradox table, read and checked whole before the
// first price is written. No database here, so the reading can be tried on
// damaged files by itself.

#include "PriceImport.h"
#include "ParadoxTable.h"

#include "data/DbError.h"

#include <QCoreApplication>

namespace PriceImport {

QStringList copiedFields()
{
    return {QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("NamePrint"), QStringLiteral("Unit")};
}

QString decode(const QByteArray &bytes, int codePage)
{
    return Paradox::decode(bytes, codePage);
}

QList<QVariantList> readFile(const QString &path)
{
    Paradox::Table table(path);
    QList<Paradox::Field> copied;
    for (const QString &name : copiedFields()) {
        const Paradox::Field *f = table.field(name);
        if (!f)
            throw DbError(QCoreApplication::translate("Paradox", "Таблиця Paradox \"%1\" не має поля \"%2\".").arg(table.shownName(), name));
        switch (f->type) {
        case Paradox::Alpha:
        case Paradox::Short:
        case Paradox::Long:
        case Paradox::AutoIncrement:
        case Paradox::Number:
        case Paradox::Currency:
        case Paradox::Bcd:
            break;
        // Memo text lies in the .MB file beside the table, which is not read.
        case Paradox::Memo:
        case Paradox::FormattedMemo:
            throw DbError(QCoreApplication::translate("Paradox", "Поле \"%1\" таблиці Paradox \"%2\" є полем memo; "
                                         "зробіть його полем alpha до 255 символів.")
                              .arg(name, table.shownName()));
        default:
            throw DbError(QCoreApplication::translate("Paradox", "Поле \"%1\" таблиці Paradox \"%2\" не містить ні тексту, ні чисел.")
                              .arg(name, table.shownName()));
        }
        copied.append(*f);
    }

    QList<QVariantList> records;
    records.reserve(table.recordCount());
    for (int record = 0; record < table.recordCount(); ++record) {
        table.read(record);
        QVariantList values;
        values.reserve(copied.size());
        for (const Paradox::Field &f : copied)
            values << table.value(f, record);
        records << values;
    }
    return records;
}

} // namespace PriceImport
