#pragma once
// The small invoice of the report tests (tests/reports/invoice.xml) over
// datasets held in memory.

#include "reports/ReportLayout.h"

#include <QString>

namespace {

inline QString invoiceTemplate()
{
    return QStringLiteral(HOX2_SOURCE_DIR "/tests/reports/invoice.xml");
}

// The invoice 101-7 with `lines` service lines; line i costs i hryvnias.
inline void invoiceData(ReportEngine &e, int lines)
{
    using report::TableSource;
    e.setDataset(QStringLiteral("fbScore"),
                 std::make_shared<TableSource>(QStringList{"Score_Num", "Barcode"},
                                               QList<QVariantList>{{QStringLiteral("101-7"), QStringLiteral("2006030500001234")}}));
    auto lnk = std::make_shared<TableSource>(QStringList{"N", "Price_Name", "Kol", "Cena", "Summ"});
    for (int i = 1; i <= lines; ++i)
        lnk->append({i, QStringLiteral("Виготовлення технічної документації, ділянка %1").arg(i), 1, double(i), double(i)});
    e.setDataset(QStringLiteral("fbScoreLnk"), lnk);
}

} // namespace
