// The writing half of the import of prices (PriceImport.h); the reading half
// is in ParadoxPrices.cpp.

#include "PriceImport.h"

#include "data/DataView.h"
#include "data/DbError.h"

#include <QCoreApplication>
#include "data/SqlHelpers.h"
#include "data/Views.h"

#include <QDir>
#include <QVariant>

namespace PriceImport {

int importFile(const QString &path, ViewSet &views)
{
    DataView *priceLists = views.view(QStringLiteral("QbPriceList"));
    DataView *prices = views.view(QStringLiteral("TbPrice"));
    if (!priceLists || !prices)
        throw DbError(QCoreApplication::translate("Paradox", "Немає наборів даних збірників і цін."));
    if (!priceLists->isOpen())
        priceLists->open();
    if (!prices->isOpen())
        prices->open();
    // A price list being begun is written first, as for any price added to it.
    if (priceLists->state() == DataView::State::Insert)
        priceLists->post();
    if (priceLists->currentRow() < 0 || priceLists->isNull(QStringLiteral("ID_PriceList")))
        throw DbError(QCoreApplication::translate("Paradox", "Немає збірника, до якого імпортувати ціни."));
    const QVariant priceList = priceLists->value(QStringLiteral("ID_PriceList"));

    // The whole table, read and checked before the first price is written.
    const QList<QVariantList> records = readFile(path);
    const QStringList targets = copiedFields();
    const QString shownName = QDir::toNativeSeparators(path);

    const SqlHelpers sql(views.server(), views.databaseOf(prices));
    int written = 0;
    for (const QVariantList &values : records) {
        prices->append();
        try {
            prices->setValue(QStringLiteral("ID_Price"),
                             sql.NextKey(QStringLiteral("SELECT MAX(ID_Price) FROM Price WHERE ID_PriceList = ?"),
                                         {priceList}));
            for (int i = 0; i < targets.size(); ++i)
                if (!values.value(i).isNull())
                    prices->setValue(targets.at(i), values.at(i));
            prices->post();
        } catch (const DbError &error) {
            prices->cancel();
            throw DbError(QCoreApplication::translate("Paradox", "Запис %1 таблиці Paradox \"%2\" не записано: %3")
                              .arg(written + 1)
                              .arg(shownName, error.message()));
        }
        ++written;
        prices->refresh();
    }
    return written;
}

} // namespace PriceImport
