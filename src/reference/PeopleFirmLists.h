#pragma once
// The lists of people and of firms: their sort orders, the re-read, the
// search windows and the quick find by name or by code.

#include "reference/ListWindow.h"

class TListPeople : public ListWindow {
    Q_OBJECT
public:
    static QString className() { return QStringLiteral("TListPeople"); }
    explicit TListPeople(Session &session, QWidget *parent = nullptr);
};

class TListFirm : public ListWindow {
    Q_OBJECT
public:
    static QString className() { return QStringLiteral("TListFirm"); }
    explicit TListFirm(Session &session, QWidget *parent = nullptr);
};
