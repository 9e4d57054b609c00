// The customer of the invoice editor: its form, the name suggestions and the pickers of customer, representative and bank.
#include "documents/EdScore.h"

#include "documents/EdScoreParts.h"
#include "app/AuditLog.h"
#include "app/FListEvent.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "documents/DocumentEditorParts.h"
#include "documents/DocumentRules.h"
#include "documents/EdScoreLnk.h"
#include "documents/EdScoreObj.h"
#include "documents/SuggestionList.h"
#include "documents/TextLookups.h"
#include "documents/InvoiceColours.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using Reference::Mode::Cancel;
using Reference::Mode::Edit;
using Reference::Mode::New;
using Reference::Mode::Ok;
using Kind = FieldBinder::Kind;
using State = DataView::State;
using EdScoreParts::str;

namespace {

// The inputs of the customer tab, in the order of the customer form's values.
const char *const kCustomerInputs[] = {"CustCode", "CustName", "CustDative", "CustGenitive", "CustAddress", "CustPhone",
                                       "RepCode",  "RepName",  "RepDative",  "RepGenitive",  "Position",    "PositionGenitive",
                                       "Account",  "Mfo",      "BankName"};

} // namespace

// ---- the customer -----------------------------------------------------------------------

CustomerForm TNewScore::customerForm() const
{
    // Each name must already be registered in m_inputs: value() gives a null pointer for an
    // unknown key, and it is dereferenced at once.
    const auto t = [this](const char *name) { return m_inputs.value(str(name))->text(); };
    CustomerForm f;
    f.code = t("CustCode");
    f.name = t("CustName");
    f.dative = t("CustDative");
    f.genitive = t("CustGenitive");
    f.address = t("CustAddress");
    f.phone = t("CustPhone");
    f.repCode = t("RepCode");
    f.repName = t("RepName");
    f.repDative = t("RepDative");
    f.repGenitive = t("RepGenitive");
    f.position = t("Position");
    f.positionGenitive = t("PositionGenitive");
    f.account = t("Account");
    f.mfo = t("Mfo");
    f.bankName = t("BankName");
    return f;
}

// Writes a form back to the inputs. The texts are matched to the widgets by position alone, so
// values[] and kCustomerInputs must keep the same order and length: the seventh value, f.repCode,
// lands in "RepCode" because that is the seventh name. A new field has to be added at the same
// place in both, and in customerForm().
void TNewScore::showCustomerForm(const CustomerForm &f)
{
    const QString values[] = {f.code,       f.name,        f.dative,  f.genitive, f.address,
                              f.phone,      f.repCode,     f.repName, f.repDative, f.repGenitive,
                              f.position,   f.positionGenitive, f.account, f.mfo, f.bankName};
    int i = 0;
    for (const char *name : kCustomerInputs) {
        QLineEdit *input = m_inputs.value(str(name));
        const QString &value = values[i++];
        // Inputs whose text is unchanged are skipped, since setText() would move the caret and
        // drop the selection and undo history of a field the user may be typing in. A replaced
        // text is shown from its beginning.
        if (input->text() != value) {
            input->setText(value);
            input->setCursorPosition(0);
        }
    }
    // The panel follows the customer kind held by m_editing, not anything in the form, so each
    // refresh also brings it in line after a change of kind.
    m_firmPanel->setVisible(Customer::isFirm(m_editing.customerKind()));
}

// Shared path of the customer steps: the inputs are read into a local form, the step alters that
// copy, and the result is shown.
void TNewScore::onCustomer(const std::function<void(CustomerForm &)> &step)
{
    CustomerForm form = customerForm();
    try {
        step(form);
    } catch (const DbError &error) {
        showError(error);
    }
    // Runs after a database error too, so whatever the step had put into the form before it threw
    // still reaches the inputs. Exceptions other than DbError skip this line and go on to the
    // caller.
    showCustomerForm(form);
}

// The argument is ignored; the firm panel is switched by the showCustomerForm() call that ends
// onCustomer().
void TNewScore::kindChosen(const QVariant &)
{
    onCustomer([this](CustomerForm &f) { m_customer.ShowCustomer(f, true); });
}

// Typing in a name field only refreshes the suggestions and leaves the other inputs alone, while a
// code, "Mfo" or "Account" runs a step that may rewrite the form. Any other name does nothing.
void TNewScore::customerTyped(const QString &name, const QString &text)
{
    if (name == QLatin1String("CustName") || name == QLatin1String("RepName")) {
        QLineEdit *field = m_inputs.value(name);
        if (text.isEmpty()) {
            m_suggestions->clearEntries();
            return;
        }
        // This branch bypasses onCustomer(), so it needs its own handler. A lookup that throws
        // does so before fill() is entered, and the previous entries stay.
        try {
            m_suggestions->fill(field, name == QLatin1String("CustName") ? m_customer.NameSuggestions(text)
                                                                         : m_customer.PeopleSuggestions(text));
        } catch (const DbError &error) {
            showError(error);
        }
        return;
    }
    // The steps below don't get `text`; they find it in the form that onCustomer() reads from the
    // inputs.
    if (name == QLatin1String("CustCode"))
        onCustomer([this](CustomerForm &f) { m_customer.CodeTyped(f); });
    else if (name == QLatin1String("RepCode"))
        onCustomer([this](CustomerForm &f) { m_customer.RepresentativeCodeTyped(f); });
    else if (name == QLatin1String("Mfo"))
        onCustomer([this](CustomerForm &f) { m_customer.MfoTyped(f); });
    else if (name == QLatin1String("Account"))
        onCustomer([this](CustomerForm &f) { m_customer.AccountTyped(f); });
}

// A choice is taken only while the customer tab is current, and the field is recognised by
// comparing widget pointers.
void TNewScore::suggestionChosen(QLineEdit *field, const QString &text)
{
    if (m_tabs->currentIndex() != CustomerTab)
        return;
    if (field == m_inputs.value(QStringLiteral("CustName")))
        onCustomer([this, text](CustomerForm &f) { m_customer.NameChosen(f, text); });
    else if (field == m_inputs.value(QStringLiteral("RepName")))
        onCustomer([this, text](CustomerForm &f) { m_customer.RepresentativeChosen(f, text); });
}

// Takes a pointer to a const method of Customer, so one function serves every method of that
// signature and the result travels through the form.
void TNewScore::nameForm(void (Customer::*fill)(CustomerForm &) const)
{
    onCustomer([this, fill](CustomerForm &f) { (m_customer.*fill)(f); });
}

void TNewScore::pickCustomer()
{
    // Taken once, so that the list, its key column and the step applied agree on firm or person.
    const bool firm = Customer::isFirm(m_editing.customerKind());
    ListWindow *list = DocumentEditorParts::chooseFromList(m_session, firm ? QStringLiteral("TListFirm") : QStringLiteral("TListPeople"), this);
    // A null list ends the pick with the form untouched.
    if (!list)
        return;
    const QVariant key = list->view()->value(firm ? QStringLiteral("ID_Firm") : QStringLiteral("ID_People"));
    onCustomer([this, firm, key](CustomerForm &f) {
        if (firm)
            m_customer.FirmPicked(f, key);
        else
            m_customer.PersonPicked(f, key);
    });
}

void TNewScore::pickRepresentative()
{
    ListWindow *list = DocumentEditorParts::chooseFromList(m_session, QStringLiteral("TListPeople"), this);
    if (!list)
        return;
    const QVariant key = list->view()->value(QStringLiteral("ID_People"));
    onCustomer([this, key](CustomerForm &f) { m_customer.RepresentativePicked(f, key); });
}

void TNewScore::pickBank()
{
    ListWindow *list = DocumentEditorParts::chooseFromList(m_session, QStringLiteral("TListBank"), this);
    if (!list)
        return;
    // Key and name come from the same current row, and the key is handed on as the bank's MFO.
    const QVariant mfo = list->view()->value(QStringLiteral("ID_Bank"));
    const QString name = list->view()->value(QStringLiteral("Name")).toString();
    onCustomer([this, mfo, name](CustomerForm &f) { m_customer.BankPicked(f, mfo, name); });
}
