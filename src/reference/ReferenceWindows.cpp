/*
 * Creates the list and editor windows by class name and keeps one of each per session, so a later
 * request gets the same window with the state it had. Requests pass through one lookup that builds
 * a window on first use; the list and editor entry points then narrow the result to their own
 * type. Modal opening hands a mode word to the list before it runs, and the answer is read from
 * that word afterwards. Releasing a session drops its windows.
 */
#include "reference/ReferenceWindows.h"

#include "app/Session.h"
#include "reference/Kuatu.h"

#include <QHash>
#include <QPointer>

#include <functional>

namespace {

using Windows = QHash<QString, QPointer<QDialog>>;

QHash<const Session *, Windows> &runs()
{
    static QHash<const Session *, Windows> all;
    return all;
}

// Pairs a window's own class name with a function that builds it; a class without an entry in the
// table below cannot be opened by name.
template <class Window>
std::pair<QString, std::function<QDialog *(Session &, QWidget *)>> maker()
{
    return {Window::className(), [](Session &s, QWidget *p) -> QDialog * { return new Window(s, p); }};
}

const QHash<QString, std::function<QDialog *(Session &, QWidget *)>> &makers()
{
    static const QHash<QString, std::function<QDialog *(Session &, QWidget *)>> all{
        maker<TListTypeDoc>(),     maker<TListCountry>(),     maker<TListArea>(),       maker<TListRegion>(),
        maker<TListAdvice>(),      maker<TListPlace>(),       maker<TListStreet>(),     maker<TListTypeStreet>(),
        maker<TListTypePlace>(),   maker<TListFirm>(),        maker<TListPeople>(),     maker<TListWorking>(),
        maker<TListBankscores>(),  maker<TListBank>(),        maker<TListTypeWorking>(), maker<TListTypeActivity>(),
        maker<TListTypeFirm>(),    maker<TListScoreStamp>(),  maker<TListPriceList>(),  maker<TListPrice>(),
        maker<TNewTypeDoc>(),      maker<TNewCountry>(),      maker<TNewTypeStreet>(),  maker<TNewTypePlace>(),
        maker<TNewTypeWorking>(),  maker<TNewTypeFirm>(),     maker<TNewTypeActivity>(), maker<TNewBank>(),
        maker<TNewScoreStamp>(),   maker<TNewArea>(),         maker<TNewRegion>(),      maker<TNewAdvice>(),
        maker<TNewPlace>(),        maker<TNewStreet>(),       maker<TNewPeople>(),      maker<TNewFirm>(),
        maker<TNewWorking>(),      maker<TNewBankscores>(),   maker<TNewPriceList>(),   maker<TNewPrice>(),
    };
    return all;
}

// `parent` counts only when the window is built; later calls return the existing one under its
// first parent.
QDialog *window(Session &session, const QString &className, QWidget *parent)
{
    Windows &windows = runs()[&session];
    QPointer<QDialog> &one = windows[className];
    // The QPointer turns null when a parent deletes the dialog, so the next request builds a new
    // one.
    if (!one) {
        const auto make = makers().find(className);
        if (make == makers().end())
            return nullptr;
        one = make.value()(session, parent);
    }
    return one;
}

} // namespace

ListWindow *referenceList(Session &session, const QString &className, QWidget *parent)
{
    // Null for an unknown name and also for a window of the other kind, which stays in the table.
    return qobject_cast<ListWindow *>(window(session, className, parent));
}

EditWindow *referenceEditor(Session &session, const QString &className, QWidget *parent)
{
    return qobject_cast<EditWindow *>(window(session, className, parent));
}

bool providesReferenceList(const QString &listClass)
{
    const Reference::ListDefinition *definition = Reference::list(listClass);
    return definition && !definition->editorClass.isEmpty() && Reference::editor(definition->editorClass);
}

// True means the list was shown, not that a record was chosen.
bool openReferenceList(Session &session, QWidget *parent, const QString &listClass, const QString &mode)
{
    if (!providesReferenceList(listClass))
        return false;
    ListWindow *list = referenceList(session, listClass, parent);
    if (!list)
        return false;
    // An empty mode leaves the word from the list's previous use.
    if (!mode.isEmpty())
        list->setModeWord(mode);
    list->exec();
    return true;
}

QString selectKuatu(Session &session, QWidget *parent, const QString &text)
{
    return session.kuatu().SelectKuatu(text, [&session, parent](const QString &listClass) {
        ListWindow *list = referenceList(session, listClass, parent);
        if (!list)
            return Reference::Mode::Cancel;
        // With "Select", a `ChooseIfSelectElseChange` row chooses instead of opening the editor.
        list->setModeWord(Reference::Mode::Select);
        list->exec();
        return list->modeWord();
    });
}

void releaseReferenceWindows(Session &session)
{
    // Taking the entry out keeps a later session at the same address from finding these windows.
    Windows windows = runs().take(&session);
    // Editors may be children of lists: delete the lists' children with them.
    for (auto it = windows.begin(); it != windows.end(); ++it)
        if (it.value() && qobject_cast<EditWindow *>(it.value().data()))
            delete it.value().data();
    // Windows already deleted along with a parent read as null here, so none is deleted twice.
    for (auto it = windows.begin(); it != windows.end(); ++it)
        if (it.value())
            delete it.value().data();
}
