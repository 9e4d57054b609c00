/*
 * Carries out the commands of the payment editor on the current rows of two views, the payment and
 * its invoice links. Typed text and chosen keys are written into those rows, posted, and followed
 * by a refresh of views that show the result. Methods that change the payment first bring it out
 * of browsing, and the link methods rely on the link already being edited or appended. save() and
 * saveLink() turn a DbError into a false result, the name lookups turn it into an empty text,
 * while takeFirm() and takePeople() let it through to their caller.
 */
#include "documents/EdPaymentLogic.h"

#include "base/Messages.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "documents/DocumentLinkEditing.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

// Text made of spaces counts as blank just like null, but a stored 0 does not, because its text is
// "0".
bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

using LinkEditing::error;
using LinkEditing::need;

QString PaymentTexts::databaseError(const DbError &error)
{
    if (error.isUniqueClash())
        return error.message();
    return QCoreApplication::translate("PaymentTexts", "Сервер бази даних не виконав операцію, нічого з неї не записано. "
                          "Введені дані залишилися у вікні; спробуйте ще раз або зверніться до адміністратора.");
}

QString DocumentDates::shown(const QVariant &value)
{
    if (value.isNull())
        return QString();
    // A pure date is used as it is, and other values go through a date-time and lose the time of
    // day: 5 March 2024 14:30 is shown as 05.03.2024.
    const QDate d = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QVariant DocumentDates::parse(const QString &text, bool *ok)
{
    const QString trimmed = text.trimmed();
    *ok = true;
    if (trimmed.isEmpty())
        return QVariant();
    // The pattern takes days and months with or without a leading zero, so 5.3.2024 and 05.03.2024
    // give the same date, while 31.2.2024 is refused.
    const QDate d = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    *ok = d.isValid();
    // The result is the start of the day as a date-time. Empty and unusable text both return a
    // null value, so a caller has to test ok to tell them apart.
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

// The three views are looked up once and kept as plain pointers, so the ViewSet and its views must
// outlive this object.
PaymentEditing::PaymentEditing(ViewSet &views)
    : m_views(views),
      m_payment(need(views, "QbPayment")),
      m_links(need(views, "TbPaymentLnk")),
      m_invoices(need(views, "TsScore"))
{
}

// Made anew for each call and aimed at the database of the payment view, so lookups of banks,
// firms and invoices read the same database as the payment.
SqlHelpers PaymentEditing::sql() const
{
    return SqlHelpers(m_views.server(), m_views.databaseOf(m_payment));
}

// save() and saveLink() hand this result straight on as their own.
bool PaymentEditing::showDbError(const DbError &e) const
{
    return LinkEditing::refused(e);
}

QString PaymentEditing::bankName(const QVariant &idBank) const
{
    // Null, zero and negative keys are answered without a query.
    if (idBank.isNull() || idBank.toLongLong() < 1)
        return QString();
    try {
        return sql().QueryValue(QStringLiteral("SELECT Name FROM Bank WHERE ID_Bank = ?"), {idBank}).toString();
    } catch (const DbError &) {
        // A failed query looks the same as an unknown bank: the name is merely left empty and no
        // error box appears.
        return QString();
    }
}

QString PaymentEditing::bankNameOfTyped(const QString &text) const
{
    // When the conversion gives a number below 1, bankName() returns an empty text without asking
    // the database.
    return bankName(DaxFunctions::TxtToInt(text));
}

bool PaymentEditing::save(const QString &dateText, const QString &bankText)
{
    // With no current payment the save ends silently; the error box is kept for missing fields and
    // database refusals.
    if (!m_payment->isOpen() || m_payment->currentRow() < 0)
        return false;
    const int kind = m_payment->value(QStringLiteral("ID_TypeUser")).toInt();
    // The kind decides which key names the payer: kind 2 needs ID_People, kind 3 needs ID_Firm. A
    // null kind reads as 0 and so asks for a person.
    const bool payer = kind < 3 ? m_payment->value(QStringLiteral("ID_People")).toLongLong() != 0
                                : m_payment->value(QStringLiteral("ID_Firm")).toLongLong() != 0;
    // A null sum converts to 0 and counts as missing. The date is tested here for being typed at
    // all, not for being a real date.
    if (dateText.trimmed().isEmpty() || !payer || m_payment->value(QStringLiteral("Summ")).toDouble() == 0) {
        error(PaymentTexts::Missing);
        return false;
    }
    try {
        // A new MFO with a name typed beside it becomes a bank of the list.
        const QVariant idBank = m_payment->value(QStringLiteral("ID_Bank"));
        // The query comes last, so it runs only for a positive key with a name beside it. An
        // unknown key without a name adds no bank.
        if (idBank.toLongLong() > 0 && !bankText.trimmed().isEmpty()
            && !sql().QueryHasRows(QStringLiteral("SELECT ID_Bank FROM Bank WHERE ID_Bank = ?"), {idBank})) {
            DataView *banks = need(m_views, "QbBank");
            banks->append();
            banks->setValue(QStringLiteral("ID_Bank"), idBank.toLongLong());
            banks->setValue(QStringLiteral("Name"), bankText.trimmed());
            // A refused bank must not stay behind as a half-made row in QbBank, so it is cancelled
            // before the error goes on to the outer handler.
            try {
                banks->post();
            } catch (...) {
                banks->cancel();
                throw;
            }
            if (DataView *second = m_views.view(QStringLiteral("QsBank")); second && second->isOpen())
                second->refresh();
        }
        // The bank is posted before the payment, so its row exists by the time the payment refers
        // to it. A payment already in browse state has nothing to post.
        if (m_payment->state() != DataView::State::Browse)
            m_payment->post();
        for (const char *name : {"TsPayment", "TtPayment"})
            if (DataView *v = m_views.view(str(name)); v && v->isOpen())
                v->refresh();
    } catch (const DbError &e) {
        return showDbError(e);
    }
    return true;
}

QString PaymentEditing::takeFirm(const QVariant &idFirm)
{
    // Editing starts only from browse state; a row already being edited or appended keeps what was
    // entered so far.
    if (m_payment->state() == DataView::State::Browse)
        m_payment->edit();
    m_payment->setValue(QStringLiteral("ID_Firm"), idFirm.toLongLong());
    const SqlHelpers helpers = sql();
    m_payment->setValue(QStringLiteral("Firm_Name"),
                        helpers.QueryValue(QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"), {idFirm}));
    // The first account of the firm, as its list of accounts orders them.
    const QVariant bank = helpers.QueryValue(
        QStringLiteral("SELECT ID_Bank FROM BankScore WHERE ID_BankScore = (SELECT MIN(ID_BankScore) FROM BankScore "
                       "WHERE ID_Firm = ? AND ID_Bank = (SELECT MIN(ID_Bank) FROM BankScore WHERE ID_Firm = ?))"),
        {idFirm, idFirm});
    // No account found: the firm's key and name stay set, and the bank fields of the payment are
    // left untouched.
    if (bank.isNull())
        return QString();
    // Finds the same account again, now by its bank. With accounts 3 at bank 500, 7 at bank 300
    // and 9 at bank 300, the lowest bank is 300 and its lowest account is 7, so both queries use
    // row 7.
    const QVariant account = helpers.QueryValue(
        QStringLiteral("SELECT CountNumber FROM BankScore WHERE ID_BankScore = (SELECT MIN(ID_BankScore) FROM BankScore "
                       "WHERE ID_Firm = ? AND ID_Bank = ?)"),
        {idFirm, bank});
    m_payment->setValue(QStringLiteral("ID_Bank"), bank.toLongLong());
    // The payment's ID_BankScore receives the account number as text (CountNumber), not the key of
    // the BankScore row.
    m_payment->setValue(QStringLiteral("ID_BankScore"), account.toString());
    return bankName(bank);
}

void PaymentEditing::takePeople(const QVariant &idPeople)
{
    if (m_payment->state() == DataView::State::Browse)
        m_payment->edit();
    m_payment->setValue(QStringLiteral("ID_People"), idPeople.toLongLong());
    // Firm_Name holds the payer's name for both sorts of payer, so a person's Family goes into the
    // same field that takeFirm() fills.
    m_payment->setValue(QStringLiteral("Firm_Name"),
                        sql().QueryValue(QStringLiteral("SELECT Family FROM People WHERE ID_People = ?"),
                                                   {idPeople}));
}

QString PaymentEditing::takeBank(const QVariant &idBank)
{
    if (m_payment->state() == DataView::State::Browse)
        m_payment->edit();
    m_payment->setValue(QStringLiteral("ID_Bank"), idBank.toLongLong());
    return bankName(idBank);
}

bool PaymentEditing::newLink(const QString &dateText, const QString &bankText)
{
    if (!save(dateText, bankText))
        return false;
    return LinkEditing::appendLink(m_payment, m_links);
}

bool PaymentEditing::editLink()
{
    return LinkEditing::editLink(m_links);
}

bool PaymentEditing::deleteLink()
{
    // Without a current link the question is not asked.
    if (!LinkEditing::hasCurrent(m_links))
        return false;
    const QString question = PaymentTexts::DeleteLink + m_links->value(QStringLiteral("Agreement_num")).toString()
                             + u' ' + m_links->displayText(QStringLiteral("Agreement_date")) + QStringLiteral(" ?");
    return LinkEditing::removeAsked(m_links, question);
}

QString PaymentEditing::linkScoreNum() const
{
    if (!m_links->isOpen() || m_links->currentRow() < 0)
        return QString();
    // The calculated number follows the stored link; a link being typed
    // reads its invoice itself.
    const QVariant id = m_links->value(QStringLiteral("ID_Score"));
    if (blank(id))
        return QString();
    try {
        return sql()
            .QueryValue(QStringLiteral("SELECT Score_Num FROM Score WHERE ID_Score = ?"), {id})
            .toString();
    } catch (const DbError &) {
        return QString();
    }
}

bool PaymentEditing::linkByNumber(const QString &text)
{
    const QString number = text.trimmed();
    if (number.isEmpty() || !m_invoices->isOpen())
        return false;
    // locate() leaves TsScore standing on the found row, which is why the key can be read from it
    // next.
    if (!m_invoices->locate(QStringLiteral("Score_Num"), number, DataView::CaseInsensitive))
        return false;
    setLinkInvoice(m_invoices->value(QStringLiteral("ID_Score")));
    return true;
}

void PaymentEditing::setLinkInvoice(const QVariant &idScore)
{
    // A link that is not being edited or appended is left as it is, without a message.
    if (m_links->state() == DataView::State::Browse)
        return;
    // Null is passed on as null, since toLongLong() would turn it into 0.
    m_links->setValue(QStringLiteral("ID_Score"), idScore.isNull() ? QVariant() : QVariant(idScore.toLongLong()));
}

bool PaymentEditing::saveLink()
{
    // Nothing waits to be written, which counts as success.
    if (m_links->state() == DataView::State::Browse)
        return true;
    if (m_links->value(QStringLiteral("ID_Score")).toLongLong() == 0) {
        error(PaymentTexts::LinkMissing);
        return false;
    }
    try {
        m_links->post();
        // Read after the post and before the refresh, because the refresh may move the current row
        // and locate() needs this key to return to it.
        const QVariant key = m_links->value(m_links->keyField());
        // Read again: the link then current writes its payment into its invoice.
        m_links->refresh();
        m_links->locate(m_links->keyField(), key);
    } catch (const DbError &e) {
        return showDbError(e);
    }
    return true;
}

void PaymentEditing::dropLink()
{
    LinkEditing::drop(m_links);
}

void PaymentEditing::dropPayment()
{
    // The link goes first because it belongs to the payment dropped next.
    dropLink();
    LinkEditing::drop(m_payment);
}
