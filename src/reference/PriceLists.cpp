#include "reference/PriceLists.h"

#include "reference/PriceImportCommand.h"

#include <QAction>
#include <QMenu>

TListPrice::TListPrice(Session &session, QWidget *parent)
    : ListWindow(session, className(), parent),
      m_import(addTool(QStringLiteral("Импорт"), QStringLiteral("Импорт списка из базы данных")))
{
    m_import->setText(QStringLiteral("Импорт"));
    popupMenu()->addSeparator();
    QAction *item = popupMenu()->addAction(QStringLiteral("Импорт списка из базы данных"));
    connect(item, &QAction::triggered, m_import, &QAction::trigger);
    connect(m_import, &QAction::triggered, this, [this] { importPrices(this->session(), this); });
}
