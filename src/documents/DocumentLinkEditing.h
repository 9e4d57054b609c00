#pragma once
// What the payment-order and tax-invoice editings do alike with their
// record and its links: the views they need, the error boxes, the edit
// mode, and the "Створити", "Змінити", "Видалити" of the link grid.

#include <QString>

class DataView;
class DbError;
class ViewSet;

namespace LinkEditing {

// The view of that name; DbError when the set lacks it.
DataView *need(const ViewSet &views, const char *name);
// An error box.
void error(const QString &text);
// The error box of a refused database operation; false.
bool refused(const DbError &e);

// The record into edit mode unless it is there already.
void edit(DataView *record);
// What was typed into the record and not saved is dropped.
void drop(DataView *record);

// The document into edit mode and a link appended; false after an error box.
bool appendLink(DataView *document, DataView *links);
// Whether there is a current link to change or delete.
bool hasCurrent(DataView *links);
// The current link into edit mode; false when there is none or it failed.
bool editLink(DataView *links);
// Asks `question`, then deletes the current link.
bool removeAsked(DataView *links, const QString &question);

} // namespace LinkEditing
