#pragma once
// The payment QR code of an invoice by the National Bank's rules for QR
// codes of credit transfers: format 002, encoding 1 (UTF-8), function UCT
// (Ukrainian credit transfer). The code holds the address of the bank's
// service followed by the Base64URL text of the lines
//   BCD / 002 / 1 / UCT / (empty) / recipient's name / IBAN /
//   UAH and the amount / recipient's code (ЄДРПОУ) / (empty) / (empty) /
//   purpose of the payment / (empty)
// so that a banking app, or a phone's camera, opens the transfer already
// filled in. No widget code.

#include <QDate>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>

namespace PaymentQr {

inline const QString Address = QStringLiteral("https://bank.gov.ua/qr/");

struct Transfer {
    QString name;    // the recipient
    QString iban;    // the recipient's account
    qint64 kopecks = 0;
    QString code;    // the recipient's ЄДРПОУ or tax number
    QString purpose;
};

// The lines of the transfer, joined by line feeds.
QString lines(const Transfer &t);
// The text of the code: the address and the lines in Base64URL.
QString text(const Transfer &t);
// The transfer a code's text holds; false when it is not such a code.
bool read(const QString &text, Transfer *t);

// "Оплата за рахунком № 101-15 від 03.01.2027, штрих-код 1010000000150013".
QString purpose(const QString &number, const QDate &date, const QString &barcode);

// The script functions of the report templates:
//   PaymentQR(name, iban, sum, code, purpose) — the text of the code, for a
//     <barcode type="qr"> item; empty without a valid IBAN, a name or a sum;
//   PaymentPurpose(number, date, barcode) — the purpose above.
class ScriptFunctions : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static QStringList names();
    Q_INVOKABLE QString PaymentQR(const QJSValue &name, const QJSValue &iban, const QJSValue &sum,
                                  const QJSValue &code, const QJSValue &purpose);
    Q_INVOKABLE QString PaymentPurpose(const QJSValue &number, const QJSValue &date, const QJSValue &barcode);
};

} // namespace PaymentQr
