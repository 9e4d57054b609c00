/*
 * Carries out edits on a record and its link rows, reporting refusals to the user. Appending,
 * changing and deleting a link catch DbError, show it through one shared path and return false;
 * the view lookup and the plain edit and drop let it reach the caller.
 */
#include "documents/DocumentLinkEditing.h"

#include "base/Messages.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Views.h"
#include "documents/EdPaymentLogic.h"

namespace LinkEditing {

DataView *need(const ViewSet &views, const char *name)
{
    DataView *v = views.view(QString::fromUtf8(name));
    if (!v)
        throw DbError(QStringLiteral("The view %1 is missing.").arg(QString::fromUtf8(name)));
    return v;
}

void error(const QString &text)
{
    Messages::current().message(Messages::Kind::Error, text);
}

bool refused(const DbError &e)
{
    error(PaymentTexts::databaseError(e));
    return false;
}

void edit(DataView *record)
{
    // A record being inserted is not in Browse either, so it keeps its state.
    if (record->state() == DataView::State::Browse)
        record->edit();
}

void drop(DataView *record)
{
    if (record->isOpen() && record->state() != DataView::State::Browse)
        record->cancel();
}

bool appendLink(DataView *document, DataView *links)
{
    try {
        // The document comes first: if it refuses, no link row is appended.
        document->edit();
        links->append();
    } catch (const DbError &e) {
        return refused(e);
    }
    return true;
}

bool hasCurrent(DataView *links)
{
    return links->isOpen() && !links->isEmpty() && links->currentRow() >= 0;
}

bool editLink(DataView *links)
{
    if (!hasCurrent(links))
        return false;
    try {
        links->edit();
    } catch (const DbError &e) {
        return refused(e);
    }
    return true;
}

bool removeAsked(DataView *links, const QString &question)
{
    // Declining also returns false, but without an error box; unlike editLink, nothing here checks
    // hasCurrent first.
    if (!Messages::current().message(Messages::Kind::Confirmation, question))
        return false;
    try {
        links->remove();
    } catch (const DbError &e) {
        return refused(e);
    }
    return true;
}

} // namespace LinkEditing
