#pragma once
// The customer of an invoice as the tab "Замовник" holds it: a person or a
// firm with its name forms, address and phone, and for a firm its
// representative with the position, and its bank account. The tab's texts
// are not bound to the invoice; they are filled from the invoice's keys,
// changed by the lookups while typing and by the lists, and written back
// into the people, firm, employment, kind-of-work, bank and account tables
// when the invoice is saved, creating what does not exist yet. The invoice
// keeps only the keys, the kind and the name copy.

#include <QString>
#include <QStringList>
#include <QVariant>

class ScoreEditing;
class Server;
class ViewSet;

// The texts of the tab.
struct CustomerForm {
    QString code;     // "Індивідуальний номер/код": Taxcode or ID_Code
    QString name;     // "Суб'єкт права": Family or Name_Who
    QString dative;   // "Суб'єкту права (кому ?)"
    QString genitive; // "Суб'єкта права (кого ?)"
    QString address;
    QString phone;
    // The firm's panel.
    QString repCode;          // "Індивідуальний номер"
    QString repName;          // "Представник"
    QString repDative;        // "Представнику"
    QString repGenitive;      // "Представника"
    QString position;         // "Посада"
    QString positionGenitive; // "Посади"
    QString account;          // "Розрахунковий рахунок"
    QString mfo;              // "МФО"
    QString bankName;         // "Назва банку"

    bool operator==(const CustomerForm &) const = default;
};

class Customer {
public:
    // The suggestion list shows this many names at most.
    static constexpr int SuggestionRows = 12;

    explicit Customer(ScoreEditing &editing);

    static bool isFirm(int kind) { return kind > 2; }
    int kind() const;

    // ---- filling the tab from the invoice ---------------------------------------
    // The firm panel shows for firm kinds; the code, name, forms, address
    // and phone of the invoice's person or firm (the code only `withCode`).
    // A firm becomes the current firm of the firm list.
    void ShowCustomer(CustomerForm &f, bool withCode);
    // The representative of a firm customer: the invoice's person and the
    // position of that person's employment at the firm.
    void ShowRepresentative(CustomerForm &f);
    // The firm's account of the invoice with its bank.
    void ShowCustomerAccount(CustomerForm &f);
    // All three, as the editor does when it is shown.
    void showAll(CustomerForm &f);

    // ---- lookups while typing: true when something was found -----------------
    // The code reached 8 or 10 characters while the name is empty.
    bool CodeTyped(CustomerForm &f);
    // The representative's tax number reached 10 characters while the
    // representative's name is empty.
    bool RepresentativeCodeTyped(CustomerForm &f);
    // The MFO reached 6 characters.
    bool MfoTyped(CustomerForm &f);
    // The account reached 6 characters.
    bool AccountTyped(CustomerForm &f);
    // Whether a typed code (or tax number) of this length is looked up.
    static bool codeLookupLength(int length) { return length == 8 || length == 10; }

    // ---- the suggestion list ---------------------------------------------------
    // Names of people (person kinds) or firms (firm kinds) that start with
    // the typed text, alphabetically; people's names for the representative.
    QStringList NameSuggestions(const QString &typed) const;
    QStringList PeopleSuggestions(const QString &typed) const;
    // A suggestion chosen for the name or the representative: the field
    // takes it, and a text longer than 3 characters finds its record.
    bool NameChosen(CustomerForm &f, const QString &text);
    bool RepresentativeChosen(CustomerForm &f, const QString &text);

    // ---- records chosen from the lists -----------------------------------------
    void FirmPicked(CustomerForm &f, const QVariant &firm);
    void PersonPicked(CustomerForm &f, const QVariant &person);
    void RepresentativePicked(CustomerForm &f, const QVariant &person);
    void BankPicked(CustomerForm &f, const QVariant &mfo, const QString &name);

    // ---- "Склонение фамилии": each fills only an empty field --------------------
    void fillDative(CustomerForm &f) const;
    void fillGenitive(CustomerForm &f) const;
    void fillRepresentativeDative(CustomerForm &f) const;
    void fillRepresentativeGenitive(CustomerForm &f) const;

    // ---- storing ---------------------------------------------------------------
    struct Keys {
        int people = 0;
        int firm = 0;
        int account = 0;
    };
    // Writes the tab into the tables and gives the keys for the invoice;
    // all 0 when the name is empty. Sets Cust_Name. A record stored before a
    // database error stays stored.
    Keys StoreCustomer(const CustomerForm &f);
    // The reads by key that StoreCustomer makes first for the tab's
    // contents and the invoice's customer keys as they stand: for sending
    // them ahead.
    QList<std::pair<QString, QVariantList>> readsAhead(const CustomerForm &f) const;

private:
    const Server &server() const;
    void takeFirm(const QVariant &firm);
    int storePerson(const QVariant &key, const QString &code, const QString &name,
                    const QList<QPair<QString, QString>> &values);
    int storeFirm(const CustomerForm &f);
    int storeTypeWorking(const QString &name, const QString &genitive);
    void storeEmployment(int firm, int people, int typeWorking);
    int storeAccount(int firm, const CustomerForm &f);

    ScoreEditing &m_editing;
    ViewSet &m_views;
};
