#pragma once
// "Импорт списка из базы данных" of the list of prices: asks for a Paradox
// table, imports its records as prices of the current price list, shows a
// failure in the error box and re-reads the list of prices (the prices
// written before a failure stay and are shown).

class QWidget;
class Session;

void importPrices(Session &session, QWidget *parent);
