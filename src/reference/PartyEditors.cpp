/*
 * Supplies the extra behaviour of the edit windows for people, firms and bank accounts: buttons
 * beside the fields, and labels that show the text behind a stored code. Field text is the shared
 * state: handlers read it, ask a dictionary, a list window or a helper function, and write the
 * result back with setText. The labels are derived from the code fields in refreshDisplays, and
 * the pickers set them directly after a choice. The address is composed from the street label, so
 * that label has to be current before the address is built.
 */
#include "reference/PartyEditors.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/Views.h"
#include "base/Iban.h"
#include "reference/Kuatu.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceWindows.h"
#include "base/DaxFunctions.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Reference;

// ---- people and firms ---------------------------------------------------------

PartyEditor::PartyEditor(Session &session, const QString &className, const QString &streetButton, QWidget *parent)
    : EditWindow(session, className, parent), m_street(addDisplay(QStringLiteral("ID_Street")))
{
    m_street->setObjectName(QStringLiteral("StreetText"));
    QPushButton *streets = addButton(QStringLiteral("ID_Street"), streetButton);
    streets->setObjectName(QStringLiteral("StreetButton"));
    connect(streets, &QPushButton::clicked, this, &PartyEditor::pickStreet);
    QPushButton *compose = addButton(QStringLiteral("Address"), tr("Сформировать"),
                                     tr("Сформировать адрес из внесённой улицы, дома, корпуса и квартиры"));
    compose->setObjectName(QStringLiteral("ComposeButton"));
    connect(compose, &QPushButton::clicked, this, &PartyEditor::composeAddress);
    // The street text follows the code while the code is being typed.
    QLineEdit *code = input(QStringLiteral("ID_Street"));
    // The focus test limits this to typing. When pickStreet writes the code while the focus is
    // elsewhere, no second lookup follows, because pickStreet sets the label itself.
    connect(code, &QLineEdit::textChanged, this, [this, code] {
        if (code->hasFocus())
            refreshDisplays();
    });
}

int PartyEditor::exec()
{
    // Forgets the street shown in the previous run. The next refresh then looks the text up even
    // if the record has the same street code, and clears the label if the code is 0, since both
    // differ from -1.
    m_shownStreet = -1;
    return EditWindow::exec();
}

void PartyEditor::refreshDisplays()
{
    // The street text is looked up again only for another street: a code
    // typed into the territorial field changes the header, not the street.
    const int street = DaxFunctions::TxtToInt(text(QStringLiteral("ID_Street")));
    if (street == m_shownStreet)
        return;
    m_shownStreet = street;
    // Code 0 stands for no street, so the label is emptied without a lookup.
    m_street->setText(street == 0 ? QString() : session().kuatu().StreetText(street));
}

// The result tells whether the picker was shown, not whether a street was chosen: closing the list
// without a choice also returns true and leaves the field and the label as they were.
bool PartyEditor::pickStreet()
{
    const QString code = text(QStringLiteral("ID_Kuatu")).trimmed();
    if (code.size() != 10) {
        Prompter::current().message(this, Prompter::Kind::Warning,
                                    tr("Перед выбором улицы (проезда) выберите регион местонахождения или "
                                                   "заполните ячейку \"Код КУАТУ\" !"));
        return false;
    }
    // The restriction is set before the list is fetched and shown, so that the list offers the
    // streets of this territorial code only.
    session().views().setStreetRestriction(code);
    ListWindow *streets = referenceList(session(), QStringLiteral("TListStreet"), this);
    if (!streets)
        return false;
    streets->setModeWord(Mode::Select);
    streets->exec();
    if (streets->modeWord() != Mode::Ok)
        return true;
    // A choice made with no current row, as in an empty list, yields a null key. Below, that
    // stores "0" and empties the label, which removes the street from the record.
    const QVariant key = streets->view()->currentRow() >= 0 ? streets->view()->value(QStringLiteral("ID_Street"))
                                                            : QVariant();
    setText(QStringLiteral("ID_Street"), key.isNull() ? QStringLiteral("0") : QString::number(key.toLongLong()));
    // Remembering the chosen street here keeps the next refreshDisplays from looking up the same
    // text again.
    m_shownStreet = key.isNull() ? 0 : key.toInt();
    m_street->setText(key.isNull() ? QString() : session().kuatu().StreetText(key));
    return true;
}

void PartyEditor::composeAddress()
{
    const QString field = QStringLiteral("Address");
    // Only an address that already has text is confirmed before it is replaced; a blank one is
    // filled at once.
    if (!text(field).trimmed().isEmpty()
        && !Prompter::current().message(this, Prompter::Kind::Confirmation,
                                        tr("Выполнить формирование значения для поля \"Адрес\" ?")))
        return;
    QString address = session().kuatu().SettlementText(text(QStringLiteral("ID_Kuatu")));
    const QString parts[] = {m_street->text(), text(QStringLiteral("Num_House")), text(QStringLiteral("Num_GrpHouse")),
                             text(QStringLiteral("Num_Flat"))};
    // Empty parts are skipped together with their comma. With settlement "A", street "B", house
    // "5", no block and flat "12" the result is "A, B, 5, 12".
    for (const QString &part : parts) {
        const QString value = part.trimmed();
        if (value.isEmpty())
            continue;
        if (!address.isEmpty())
            address += u',';
        // The trim matters when the settlement text is empty: the first part is then added to an
        // empty string, and its leading space has to go.
        address = (address + u' ' + value).trimmed();
    }
    setText(field, address);
}

TNewPeople::TNewPeople(Session &session, QWidget *parent)
    : PartyEditor(session, className(), QCoreApplication::translate("PartyEditors", "Список улиц"), parent)
{
    QPushButton *dative = addButton(QStringLiteral("Family2"), tr("Склонение фамилии"));
    dative->setObjectName(QStringLiteral("DativeButton"));
    connect(dative, &QPushButton::clicked, this, &TNewPeople::declineDative);
    QPushButton *genitive = addButton(QStringLiteral("Family3"), tr("Склонение фамилии"));
    genitive->setObjectName(QStringLiteral("GenitiveButton"));
    connect(genitive, &QPushButton::clicked, this, &TNewPeople::declineGenitive);
    QPushButton *birth = addButton(QStringLiteral("DateBirthes"), tr("По коду"),
                                   tr("Формирование даты рождения по идентификационному коду"));
    birth->setObjectName(QStringLiteral("BirthButton"));
    connect(birth, &QPushButton::clicked, this, &TNewPeople::birthDateFromTaxcode);
}

void TNewPeople::declineDative()
{
    // Only a blank field is filled, so a form corrected by hand is kept. To decline the name
    // again, the field must be cleared first.
    if (text(QStringLiteral("Family2")).trimmed().isEmpty())
        setText(QStringLiteral("Family2"), DaxFunctions::PersonsDative(text(QStringLiteral("Family")).trimmed()));
}

void TNewPeople::declineGenitive()
{
    if (text(QStringLiteral("Family3")).trimmed().isEmpty())
        setText(QStringLiteral("Family3"), DaxFunctions::PersonGenitive(text(QStringLiteral("Family")).trimmed()));
}

void TNewPeople::birthDateFromTaxcode()
{
    const QString code = text(QStringLiteral("Taxcode")).trimmed();
    Prompter &prompter = Prompter::current();
    // Five characters are enough, since only the day count at the start is used; an empty code
    // ends here too.
    if (code.size() < 5) {
        prompter.message(this, Prompter::Kind::Information,
                         tr("Для выполнения операции формирования даты рождения по идентификационному "
                                        "коду необходимо ввести значение идентификационного кода."));
        return;
    }
    if (!text(QStringLiteral("DateBirthes")).trimmed().isEmpty()
        && !prompter.message(this, Prompter::Kind::Confirmation,
                             tr("Вы уверены, что хотите выполнить формирование даты рождения по "
                                            "идентификационному коду ?")))
        return;
    // The first five digits count the days from 31 December 1899.
    const QString days = code.left(5);
    bool ok = false;
    const int n = days.toInt(&ok);
    if (!ok) {
        prompter.message(this, Prompter::Kind::Error, tr("\"%1\" не є правильним цілим числом").arg(days));
        return;
    }
    // Day 1 is 1 January 1900, hence the n - 1. For example, 32873 adds 32872 days and gives
    // 01.01.1990.
    setText(QStringLiteral("DateBirthes"), QDate(1900, 1, 1).addDays(n - 1).toString(QStringLiteral("dd.MM.yyyy")));
}

TNewFirm::TNewFirm(Session &session, QWidget *parent)
    : PartyEditor(session, className(), QCoreApplication::translate("PartyEditors", "Список проездов"), parent)
{
    // idClicked comes from a user's click and not from setting a button in code, so this covers
    // only changes made by hand while the window is open.
    connect(choices(QStringLiteral("PDV")), &QButtonGroup::idClicked, this, [this] { refreshDisplays(); });
}

void TNewFirm::refreshDisplays()
{
    // The base call may return early when the street is unchanged; the payer row below is still
    // updated on every refresh.
    PartyEditor::refreshDisplays();
    // The VAT payer number is shown for a payer only; its value stays.
    QAbstractButton *payer = choices(QStringLiteral("PDV"))->button(1);
    // If the group has no button with id 1, the row is hidden as for a firm that does not pay.
    form()->setRowVisible(row(QStringLiteral("ID_Taxpdv")), payer && payer->isChecked());
}

// ---- bank accounts --------------------------------------------------------------

TNewBankscores::TNewBankscores(Session &session, QWidget *parent)
    : EditWindow(session, className(), parent), m_bank(addDisplay(QStringLiteral("ID_Bank")))
{
    m_bank->setObjectName(QStringLiteral("BankName"));
    m_bank->setToolTip(tr("Назва банку"));
    QPushButton *banks = addButton(QStringLiteral("ID_Bank"), QStringLiteral("..."), tr("Список банків"));
    banks->setObjectName(QStringLiteral("BankButton"));
    connect(banks, &QPushButton::clicked, this, &TNewBankscores::pickBank);
    // A Ukrainian IBAN names its bank: an empty bank is filled from its code
    // when the bank is in the list.
    if (QLineEdit *account = input(QStringLiteral("CountNumber"))) {
        // textEdited fires for typing but not for setText, so putting a stored account number into
        // the field does not change the bank.
        connect(account, &QLineEdit::textEdited, this, [this](const QString &number) {
            const int code = Iban::bankCode(number);
            // Blank text converts to 0, so an empty field and "0" both count as no bank. A bank
            // already entered is never replaced by the one from the number.
            if (code == 0 || text(QStringLiteral("ID_Bank")).trimmed().toLongLong() != 0)
                return;
            DataView *banks = this->session().view(QStringLiteral("QbBank"));
            // A code missing from the bank list is not written, and the field stays without a
            // bank. Note that locate moves the current row of the session's QbBank view.
            if (banks && banks->isOpen() && banks->locate(QStringLiteral("ID_Bank"), code)) {
                setText(QStringLiteral("ID_Bank"), QString::number(code));
                refreshDisplays();
            }
        });
    }
}

void TNewBankscores::refreshDisplays()
{
    DataView *banks = session().view(QStringLiteral("QbBank"));
    const QString key = text(QStringLiteral("ID_Bank")).trimmed();
    // The tests run left to right: the view must exist and be open before locate is called, and an
    // empty key is not searched for. When any of them fails, the label is cleared, so the name of
    // another bank does not remain.
    const bool found = banks && banks->isOpen() && !key.isEmpty()
        && banks->locate(QStringLiteral("ID_Bank"), key.toLongLong());
    m_bank->setText(found ? banks->value(QStringLiteral("Name")).toString() : QString());
}

void TNewBankscores::pickBank()
{
    ListWindow *banks = referenceList(session(), QStringLiteral("TListBank"), this);
    if (!banks)
        return;
    banks->setModeWord(Mode::Select);
    banks->exec();
    if (banks->modeWord() != Mode::Ok)
        return;
    setText(QStringLiteral("ID_Bank"), QString::number(banks->view()->value(QStringLiteral("ID_Bank")).toLongLong()));
    // The name is taken from the row just chosen, so QbBank need not be searched again.
    m_bank->setText(banks->view()->value(QStringLiteral("Name")).toString());
}
