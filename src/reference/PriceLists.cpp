/*
 * Adds the import to the window of prices as a tool and as a popup menu item, both leading to one
 * call of importPrices.
 */
#include "reference/PriceLists.h"

#include "reference/PriceImportCommand.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

TListPrice::TListPrice(Session &session, QWidget *parent)
    : ListWindow(session, className(), parent),
      m_import(addTool(QCoreApplication::translate("PriceLists", "Импорт"), QCoreApplication::translate("PriceLists", "Импорт списка из базы данных")))
{
    m_import->setText(tr("Импорт"));
    popupMenu()->addSeparator();
    QAction *item = popupMenu()->addAction(tr("Импорт списка из базы данных"));
    // The item triggers the tool's action, so importPrices is connected in one place.
    connect(item, &QAction::triggered, m_import, &QAction::trigger);
    connect(m_import, &QAction::triggered, this, [this] { importPrices(this->session(), this); });
}
