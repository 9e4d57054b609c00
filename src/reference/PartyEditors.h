#pragma once
// The editors of people and firms (the territorial and street displays, the
// street picker restricted to the record's code, the address composed from
// its parts; for people the name forms and the birth date from the tax
// number, for firms the VAT payer number shown only for a payer) and of a
// firm's bank accounts (the bank's name and the bank picker).

#include "reference/EditWindow.h"

class QLabel;

class PartyEditor : public EditWindow {
    Q_OBJECT
public:
    PartyEditor(Session &session, const QString &className, const QString &streetButton, QWidget *parent);

    QLabel *streetDisplay() const { return m_street; }
    // "Список улиц": the streets of the record's code; false when the code
    // is not ten characters (a message says so).
    bool pickStreet();
    // The button beside the address.
    void composeAddress();

    int exec() override;

protected:
    void refreshDisplays() override;

private:
    QLabel *m_street;
    int m_shownStreet = -1; // the street whose text the display shows
};

class TNewPeople : public PartyEditor {
    Q_OBJECT
public:
    static QString className() { return QStringLiteral("TNewPeople"); }
    explicit TNewPeople(Session &session, QWidget *parent = nullptr);

    // "Склонение фамилии" beside "кому ?" and "кого ?".
    void declineDative();
    void declineGenitive();
    // The birth date from the first five digits of the tax number.
    void birthDateFromTaxcode();
};

class TNewFirm : public PartyEditor {
    Q_OBJECT
public:
    static QString className() { return QStringLiteral("TNewFirm"); }
    explicit TNewFirm(Session &session, QWidget *parent = nullptr);

protected:
    void refreshDisplays() override;
};

class TNewBankscores : public EditWindow {
    Q_OBJECT
public:
    static QString className() { return QStringLiteral("TNewBankscores"); }
    explicit TNewBankscores(Session &session, QWidget *parent = nullptr);

    QLabel *bankDisplay() const { return m_bank; }
    void pickBank();

protected:
    void refreshDisplays() override;

private:
    QLabel *m_bank;
};
