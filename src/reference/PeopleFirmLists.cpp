#include "reference/PeopleFirmLists.h"

TListPeople::TListPeople(Session &session, QWidget *parent) : ListWindow(session, className(), parent) {}

TListFirm::TListFirm(Session &session, QWidget *parent) : ListWindow(session, className(), parent) {}
