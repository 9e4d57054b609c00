#pragma once
// The commands that write tax invoices as the state's XML files: the current
// tax invoice of the list, or every tax invoice of a month chosen in the
// month dialog, into a folder the user chooses, with the progress window for
// a month and a summary of what was written and what was refused.

#include "documents/TaxInvoiceXml.h"

class QWidget;
class Session;

namespace TaxInvoiceXmlCommands {

// The current tax invoice of QbTaxBlank; true when its file was written.
bool exportCurrent(Session &session, QWidget *parent);
// Every tax invoice of a month; the result is empty when the user cancelled
// before anything was done.
TaxInvoiceXml::PeriodResult exportMonth(Session &session, QWidget *parent);

} // namespace TaxInvoiceXmlCommands
