// The place where the rules of the documents attach to their views; they live
// with the invoices, payment orders and tax invoices in documents/, which
// installs them before the first view set is made.

#include "Rules.h"

namespace {

ViewRules::Attach documentRules = nullptr;

} // namespace

void ViewRules::setDocumentRules(Attach attach)
{
    documentRules = attach;
}

void ViewRules::attachDocuments(ViewSet &set)
{
    if (documentRules)
        documentRules(set);
}
