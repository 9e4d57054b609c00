#pragma once
// What the tax-invoice editor and its link window do besides showing
// fields: the save with its checks and the customer's name, the executor,
// the customer chosen from the lists, and the commands of the payment links
// (a new link saves the tax invoice first; the link's save recomputes the
// total from the payments; a deletion leaves the total until the next link
// save). No widgets: the windows gather input, then call these; the
// questions and error boxes go through Messages.
//
// Everything works on the current rows of QbTaxBlank (the tax invoice, in
// edit mode while its editor is open), TbTaxBlankLnk (its links), TtPayment
// (the payments of its customer firm) and TtPaymentLnk (the invoices paid
// by the payment of the current link).

#include "app/Translations.h"

#include <QString>
#include <QVariant>

class DataView;
class DbError;
class SqlHelpers;
class ViewSet;

namespace TaxBlankTexts {
inline constexpr TranslatedText CaptionNew{"TaxBlankTexts", QT_TRANSLATE_NOOP("TaxBlankTexts", "Створення нової податкової накладної")};
inline constexpr TranslatedText CaptionEdit{"TaxBlankTexts", QT_TRANSLATE_NOOP("TaxBlankTexts", "Зміна існуючої податкової накладної")};
inline constexpr TranslatedText Missing{"TaxBlankTexts", QT_TRANSLATE_NOOP("TaxBlankTexts", "Перед тим, як зберегти необхідно заповнити поле \"Дата\" та \"Номер\" !")};
inline constexpr TranslatedText LinkCaptionNew{"TaxBlankTexts", QT_TRANSLATE_NOOP("TaxBlankTexts", "Створення нового зв`язку з платіжним дорученням")};
inline constexpr TranslatedText LinkCaptionEdit{"TaxBlankTexts", QT_TRANSLATE_NOOP("TaxBlankTexts", "Зміна існуючого зв`язку з платіжним дорученням")};
inline constexpr TranslatedText LinkMissing{"TaxBlankTexts", QT_TRANSLATE_NOOP("TaxBlankTexts", "Перед тим, як зберегти необхідно заповнити поле \"Платіжне доручення\" та \"Дата виконання\" !")};
inline constexpr TranslatedText DeleteLink{"TaxBlankTexts", QT_TRANSLATE_NOOP("TaxBlankTexts", "Ви впевнені, що бажаєте видалити зв`язок з платіжним дорученням - № ")};
} // namespace TaxBlankTexts

class TaxBlankEditing {
public:
    explicit TaxBlankEditing(ViewSet &views);

    DataView *taxBlank() const { return m_tax; }
    DataView *links() const { return m_links; }
    DataView *payments() const { return m_payments; } // TtPayment
    DataView *paidInvoices() const { return m_paid; } // TtPaymentLnk

    // SaveTaxBlank, after the editor has written what is typed into the tax
    // invoice: `dateText` is the date as shown. An error box and false when
    // the date or the number is missing or the database refused.
    bool save(const QString &dateText);

    // The executor firm; the employments of "Склав" follow it.
    void takeExecutor(const QVariant &idFirm);
    // The customer chosen from the firm or people list.
    void takeCustomerFirm(const QVariant &idFirm);
    void takeCustomerPeople(const QVariant &idPeople);

    // "Створити" of the payment grid: saves the tax invoice (false when that
    // failed), puts it into edit mode and appends a link.
    bool newLink(const QString &dateText);
    // "Змінити": false when there are no links.
    bool editLink();
    // "Видалити": asks, then deletes the current link; the total stays.
    bool deleteLink();

    // The link window: the chosen payment and the date of execution.
    void setLinkPayment(const QVariant &idPayment);
    // "Зберегти" of the link window: the checks, the link saved and read
    // again, the total recomputed from the payments, the saved link current
    // again. False with an error box when a field is missing or the
    // database refused.
    bool saveLink(const QString &dateExecutionText);
    void dropLink();
    void dropTaxBlank();

private:
    void editTax();

    SqlHelpers sql() const;

    ViewSet &m_views;
    DataView *m_tax;
    DataView *m_links;
    DataView *m_payments;
    DataView *m_paid;
};
