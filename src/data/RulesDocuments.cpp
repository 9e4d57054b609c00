// The rules of the documents attach to their views here; they live with the
// invoices, payment orders and tax invoices in documents/DocumentRules.

#include "Rules.h"

#include "Views.h"
#include "documents/DocumentRules.h"

void ViewRules::attachDocuments(ViewSet &set)
{
    DocumentRules::attach(set);
}
