#pragma once
// The reference list and editor windows by their class names, each the one
// pattern (ListWindow, EditWindow) over its row of the table of lists or of
// editors, and the one instance of each class for a run: created the first
// time any code needs it and kept, hidden, until the run ends.
//
// An opener that wants a record:
//     auto &list = referenceWindow<TListCountry>(session, this);
//     list.setModeWord(Reference::Mode::Select);
//     list.exec();
//     if (list.modeWord() == Reference::Mode::Ok)
//         id = list.view()->value("ID_Country");

#include "reference/EditWindow.h"
#include "reference/ListWindow.h"
#include "reference/PartyEditors.h"
#include "reference/PeopleFirmLists.h"
#include "reference/PriceLists.h"
#include "reference/StreetList.h"

class QWidget;
class Session;

#define HOX2_REFERENCE_WINDOW(Name, Base)                                                                        \
    class Name : public Base {                                                                                   \
    public:                                                                                                      \
        static QString className() { return QStringLiteral(#Name); }                                           \
        explicit Name(Session &session, QWidget *parent = nullptr) : Base(session, className(), parent) {}      \
    };

HOX2_REFERENCE_WINDOW(TListTypeDoc, ListWindow)
HOX2_REFERENCE_WINDOW(TListCountry, ListWindow)
HOX2_REFERENCE_WINDOW(TListArea, ListWindow)
HOX2_REFERENCE_WINDOW(TListRegion, ListWindow)
HOX2_REFERENCE_WINDOW(TListAdvice, ListWindow)
HOX2_REFERENCE_WINDOW(TListPlace, ListWindow)
HOX2_REFERENCE_WINDOW(TListTypeStreet, ListWindow)
HOX2_REFERENCE_WINDOW(TListTypePlace, ListWindow)
HOX2_REFERENCE_WINDOW(TListWorking, ListWindow)
HOX2_REFERENCE_WINDOW(TListBankscores, ListWindow)
HOX2_REFERENCE_WINDOW(TListBank, ListWindow)
HOX2_REFERENCE_WINDOW(TListTypeWorking, ListWindow)
HOX2_REFERENCE_WINDOW(TListTypeActivity, ListWindow)
HOX2_REFERENCE_WINDOW(TListTypeFirm, ListWindow)
HOX2_REFERENCE_WINDOW(TListScoreStamp, ListWindow)
HOX2_REFERENCE_WINDOW(TListPriceList, ListWindow)

HOX2_REFERENCE_WINDOW(TNewTypeDoc, EditWindow)
HOX2_REFERENCE_WINDOW(TNewCountry, EditWindow)
HOX2_REFERENCE_WINDOW(TNewTypeStreet, EditWindow)
HOX2_REFERENCE_WINDOW(TNewTypePlace, EditWindow)
HOX2_REFERENCE_WINDOW(TNewTypeWorking, EditWindow)
HOX2_REFERENCE_WINDOW(TNewTypeFirm, EditWindow)
HOX2_REFERENCE_WINDOW(TNewTypeActivity, EditWindow)
HOX2_REFERENCE_WINDOW(TNewBank, EditWindow)
HOX2_REFERENCE_WINDOW(TNewScoreStamp, EditWindow)
HOX2_REFERENCE_WINDOW(TNewArea, EditWindow)
HOX2_REFERENCE_WINDOW(TNewRegion, EditWindow)
HOX2_REFERENCE_WINDOW(TNewAdvice, EditWindow)
HOX2_REFERENCE_WINDOW(TNewPlace, EditWindow)
HOX2_REFERENCE_WINDOW(TNewStreet, EditWindow)
HOX2_REFERENCE_WINDOW(TNewWorking, EditWindow)
HOX2_REFERENCE_WINDOW(TNewPriceList, EditWindow)
HOX2_REFERENCE_WINDOW(TNewPrice, EditWindow)

// The one list (editor) window of a class for the run of `session`; null
// for a class that is not here. `parent` is used when it is created.
ListWindow *referenceList(Session &session, const QString &className, QWidget *parent = nullptr);
EditWindow *referenceEditor(Session &session, const QString &className, QWidget *parent = nullptr);

template <class Window>
Window &referenceWindow(Session &session, QWidget *parent = nullptr)
{
    if constexpr (std::is_base_of_v<ListWindow, Window>)
        return static_cast<Window &>(*referenceList(session, Window::className(), parent));
    else
        return static_cast<Window &>(*referenceEditor(session, Window::className(), parent));
}

// The "Списки" menu: opens the list of `listClass` for maintenance with the
// mode word `mode` (an empty one keeps the list's last mode word). False for
// a list that cannot be maintained here yet.
bool openReferenceList(Session &session, QWidget *parent, const QString &listClass, const QString &mode);

// Whether the maintenance of a list is here (its list and its editor).
bool providesReferenceList(const QString &listClass);

// The territorial-code chooser over the area, district, council and
// settlement lists of the run; the result and the names it leaves as the
// session's Kuatu operations describe.
QString selectKuatu(Session &session, QWidget *parent, const QString &text);

// Destroys the windows of a run (the end of the run, or of a test).
void releaseReferenceWindows(Session &session);
