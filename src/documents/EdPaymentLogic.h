#pragma once
// What the payment-order editor and its link window do besides showing
// fields: the save with its checks and the bank added for a new MFO, the
// payer taken from a chosen firm (with the bank and account of its first
// account) or person, the bank name of a typed MFO, and the commands of the
// invoice links (a new link saves the payment first, the invoice picked by
// its number, the link's save that writes the payment into its invoice, the
// deletion that clears it). No widgets: the windows gather input, then call
// these; the questions and error boxes go through Messages.
//
// Everything works on the current rows of QbPayment (the payment, in edit
// mode while its editor is open) and TbPaymentLnk (its links).

#include "app/Translations.h"

#include <QString>
#include <QVariant>

#include <array>

class DataView;
class DbError;
class SqlHelpers;
class ViewSet;

namespace PaymentTexts {
inline constexpr TranslatedText CaptionNew{"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "Створення нового платіжного доручення")};
inline constexpr TranslatedText CaptionEdit{"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "Зміна існуючої платіжного доручення")};
inline constexpr TranslatedText Missing{"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "Перед тим, як зберегти необхідно заповнити поле \"Дата\", \"Платник\", \"Сума\" !")};
inline constexpr TranslatedText LinkCaptionNew{"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "Створення нового зв`язку з угодами")};
inline constexpr TranslatedText LinkCaptionEdit{"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "Зміна існуючого зв`язку з угодами")};
inline constexpr TranslatedText LinkMissing{"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "Перед тим, як зберегти необхідно заповнити поле \"Угода\" !")};
inline constexpr TranslatedText DeleteLink{"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "Ви впевнені, що бажаєте видалити зв`язок з угодами - № ")};
inline constexpr TranslatedText BadDate{"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "\"%1\" не є правильною датою")};
// The payment kinds of "Форма проведених розрахунків", by their values.
inline constexpr std::array<TranslatedText, 5> Forms = {{
    {"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "оплата з р/р")},
    {"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "готівка")},
    {"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "чек")},
    {"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "бартер")},
    {"PaymentTexts", QT_TRANSLATE_NOOP("PaymentTexts", "інше")},
}};
// What the user is told when the database refused an operation: a clash
// with a unique key in the data layer's own words, anything else in ours.
QString databaseError(const DbError &error);
} // namespace PaymentTexts

// A date as the editors show it ("dd.MM.yyyy"), and back; an empty text is
// a null value, a text that is no date an invalid one.
namespace DocumentDates {
QString shown(const QVariant &value);
QVariant parse(const QString &text, bool *ok);
} // namespace DocumentDates

class PaymentEditing {
public:
    explicit PaymentEditing(ViewSet &views);

    DataView *payment() const { return m_payment; }
    DataView *links() const { return m_links; }

    // The name of the bank `idBank`; empty when the key is below 1 or the
    // bank does not exist.
    QString bankName(const QVariant &idBank) const;
    // The name of the bank whose MFO is typed (`TxtToInt` of the text).
    QString bankNameOfTyped(const QString &text) const;

    // SavePayment, after the editor has written what is typed into the
    // payment: `dateText` is the date as shown, `bankText` the bank-name box.
    // An error box and false when a field is missing or the database
    // refused; the payment stays in edit mode with its input then.
    bool save(const QString &dateText, const QString &bankText);

    // The payer chosen from the firm list: its key and name, and the bank
    // and account of its first account when it has one. Returns the name of
    // that bank for the bank box, or a null text when the box stays as it was.
    QString takeFirm(const QVariant &idFirm);
    void takePeople(const QVariant &idPeople);
    // The bank chosen from the bank list; its name.
    QString takeBank(const QVariant &idBank);

    // "Створити" of the link grid: saves the payment (false when that
    // failed), puts it into edit mode and appends a link.
    bool newLink(const QString &dateText, const QString &bankText);
    // "Змінити": false when there are no links; else the current link is in
    // edit mode.
    bool editLink();
    // "Видалити": asks, then deletes the current link (its invoice is
    // released); false when nothing was deleted.
    bool deleteLink();

    // The link window: the invoice number of the link's invoice.
    QString linkScoreNum() const;
    // The invoice whose number is `text` (trimmed, letter case ignored),
    // the first one found; its key goes into the link. False when none.
    bool linkByNumber(const QString &text);
    // Writes the chosen invoice into the link.
    void setLinkInvoice(const QVariant &idScore);
    // "Зберегти" of the link window: the link is saved and the link view
    // read again (the invoice gets the payment's figures). False with an
    // error box when no invoice is chosen or the database refused.
    bool saveLink();
    // Drops an unsaved link.
    void dropLink();
    // Drops the payment's unsaved changes.
    void dropPayment();

private:
    bool showDbError(const DbError &error) const;

    SqlHelpers sql() const;

    ViewSet &m_views;
    DataView *m_payment;
    DataView *m_links;
    DataView *m_invoices; // TsScore: all invoices
};
