/*
 * Moves values between widgets and the current row of a data view, and provides a combo box that
 * reads its items late. A binder gets its widgets through bind, fills them with load, and later
 * hands changed values to a callback with store, so it never writes to the view itself. load
 * remembers the text it showed in each text field, and store relies on that to pass over untouched
 * ones. The static functions shown, parsed and same hold the conversion and comparison rules for
 * each kind of value.
 */
#include "documents/FieldBinder.h"

#include "app/Prompter.h"
#include "data/DataView.h"
#include "base/DaxFunctions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>

// ---- the drop-down of keys ------------------------------------------------------------

KeyCombo::KeyCombo(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(15);
    // activated is emitted for the user's choice and not for setCurrentIndex, so reload and setKey
    // change the selection without sending keyChosen.
    connect(this, &QComboBox::activated, this, [this](int index) { emit keyChosen(itemData(index)); });
}

void KeyCombo::reload()
{
    // Taken before clear, which loses the selection.
    const QVariant current = key();
    clear();
    addItem(QString());
    if (m_loader)
        for (const auto &item : m_loader())
            addItem(item.first, item.second);
    m_loaded = true;
    // findData gives -1 for a key that is no longer in the list; qMax turns that into 0, the blank
    // item added first.
    const int at = current.isNull() ? 0 : findData(current);
    setCurrentIndex(qMax(0, at));
}

void KeyCombo::setKey(const QVariant &key)
{
    // Null and 0 both mean no key and select an item without data, which is inserted at the top if
    // there is none yet.
    if (key.isNull() || key.toLongLong() == 0) {
        int at = -1;
        for (int i = 0; i < count() && at < 0; ++i)
            if (itemData(i).isNull())
                at = i;
        if (at < 0) {
            insertItem(0, QString());
            at = 0;
        }
        setCurrentIndex(at);
        return;
    }
    const QVariant wanted(key.toLongLong());
    int at = findData(wanted);
    if (at < 0 && !m_loaded) {
        // Only this item until the list is opened.
        clear();
        addItem(QString());
        addItem(m_namer ? m_namer(wanted) : QString(), wanted);
        at = 1;
    }
    // Once the list is loaded an unknown key adds no item: at stays -1 and the first item is
    // shown.
    setCurrentIndex(qMax(0, at));
}

QVariant KeyCombo::key() const
{
    // Null both for the blank item and when nothing is selected, so callers need not tell the two
    // apart.
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

void KeyCombo::showPopup()
{
    if (!m_loaded && m_loader)
        reload();
    QComboBox::showPopup();
}

// ---- the bound fields ------------------------------------------------------------------

void FieldBinder::bind(QLineEdit *input, const QString &field, Kind kind)
{
    // The widget is not owned and must live as long as the binder is used. The remembered text
    // stays unset until the first load, so before that store examines the field whatever it shows.
    m_bindings.append({input, field, kind});
}

void FieldBinder::bind(QPlainTextEdit *memo, const QString &field)
{
    m_bindings.append({memo, field, Kind::Text});
}

void FieldBinder::bind(QCheckBox *check, const QString &field)
{
    // Integer makes a checked box equal to a stored 1 when same compares them.
    m_bindings.append({check, field, Kind::Integer});
}

QString FieldBinder::shown(const QVariant &value, Kind kind)
{
    if (value.isNull())
        return QString();
    switch (kind) {
    case Kind::Text: return value.toString();
    case Kind::Integer: return QString::number(value.toLongLong());
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is shown as 0.3.
    case Kind::Decimal: return QString::number(value.toDouble(), 'g', 15);
    case Kind::Money: return QString::number(value.toDouble(), 'f', 2);
    case Kind::Date: return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    case Kind::DateTime: return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    return value.toString();
}

QVariant FieldBinder::parsed(const QString &text, Kind kind, bool *ok)
{
    *ok = true;
    const QString trimmed = text.trimmed();
    // Text is kept with its outer spaces, and only a wholly empty input becomes null; the other
    // kinds are trimmed first, so spaces alone become null there.
    if (kind == Kind::Text)
        return text.isEmpty() ? QVariant() : QVariant(text);
    if (trimmed.isEmpty())
        return QVariant();
    switch (kind) {
    case Kind::Integer: {
        bool digits = false;
        const qlonglong n = trimmed.toLongLong(&digits);
        // Input that is not a plain whole number goes to TxtToInt and ok stays true, so this kind
        // does not stop a save.
        return digits ? QVariant(n) : QVariant(qlonglong(DaxFunctions::TxtToInt(trimmed)));
    }
    case Kind::Decimal:
    case Kind::Money:
        try {
            return DaxFunctions::TxtToFloat(trimmed, 0);
        } catch (const DaxFunctions::ConversionError &) {
            *ok = false;
            return QVariant();
        }
    case Kind::Date: {
        // One-digit days and months are accepted, as in 5.3.2024; an impossible day such as
        // 31.2.2024 is refused.
        const QDate d = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
        if (!d.isValid()) {
            *ok = false;
            return QVariant();
        }
        return d.startOfDay();
    }
    // A time stamp is handed back as the typed text, without a check; Text has already returned
    // above.
    case Kind::DateTime:
    case Kind::Text:
        break;
    }
    return QVariant(text);
}

bool FieldBinder::same(const QVariant &a, const QVariant &b, Kind kind)
{
    // Null equals only null or an empty string. Null and 0 differ, so typing 0 into an empty
    // number field is a change.
    if (a.isNull() || b.isNull()) {
        const auto blank = [](const QVariant &v) {
            return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
        };
        return blank(a) && blank(b);
    }
    switch (kind) {
    case Kind::Date: return a.toDateTime().date() == b.toDateTime().date();
    case Kind::Integer: return a.toLongLong() == b.toLongLong();
    case Kind::Decimal:
    case Kind::Money: return a.toDouble() == b.toDouble();
    case Kind::DateTime:
    case Kind::Text: break;
    }
    return a.toString() == b.toString();
}

void FieldBinder::load(const DataView &view) const
{
    // With a closed view or no current row every value is null, which empties the text fields and
    // clears the check boxes.
    const bool on = view.isOpen() && view.currentRow() >= 0;
    for (const Binding &b : m_bindings) {
        const QVariant v = on && view.hasField(b.field) ? view.value(b.field) : QVariant();
        // a field already showing its value is left as it is: laying a
        // text out again costs more than comparing it
        if (auto *input = qobject_cast<QLineEdit *>(b.widget)) {
            const QString text = shown(v, b.kind);
            // shown from its start; the field being typed in keeps its cursor
            if (input->text() != text) {
                input->setText(text);
                input->setCursorPosition(0);
            } else if (!input->hasFocus() && input->cursorPosition() != 0) {
                input->setCursorPosition(0);
            }
            // Remembered even when the widget already had this text, because store compares
            // against the latest load.
            b.loaded = text;
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(b.widget)) {
            const QString text = v.toString();
            if (memo->toPlainText() != text)
                memo->setPlainText(text);
            b.loaded = text;
        } else if (auto *check = qobject_cast<QCheckBox *>(b.widget)) {
            check->setChecked(v.toBool());
        }
    }
}

bool FieldBinder::store(const DataView &view, const std::function<void(const QString &, const QVariant &)> &set,
                        QWidget *messageParent) const
{
    // Bindings are handled in the order they were bound, and the first unreadable input ends the
    // loop. Values before it have already gone to set when false is returned.
    for (const Binding &b : m_bindings) {
        if (!view.hasField(b.field))
            continue;
        QVariant value;
        if (auto *input = qobject_cast<QLineEdit *>(b.widget)) {
            // Skipping untouched text protects precision: a stored 12.346 is shown as 12.35 in a
            // Money field, and parsing that back would replace the exact value.
            if (input->isReadOnly() || input->text() == b.loaded)
                continue;
            bool ok = true;
            value = parsed(input->text(), b.kind, &ok);
            if (!ok) {
                Prompter::current().message(messageParent, Prompter::Kind::Error,
                                            b.kind == Kind::Date
                                                ? QCoreApplication::translate("FieldBinder", "\"%1\" не є правильною датою").arg(input->text().trimmed())
                                                : QCoreApplication::translate("FieldBinder", "\"%1\" не є правильним числом").arg(input->text().trimmed()));
                input->setFocus();
                return false;
            }
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(b.widget)) {
            if (memo->isReadOnly() || memo->toPlainText() == b.loaded)
                continue;
            value = memo->toPlainText().isEmpty() ? QVariant() : QVariant(memo->toPlainText());
        } else if (auto *check = qobject_cast<QCheckBox *>(b.widget)) {
            value = check->isChecked();
            // Both sides are taken as bool, so an unchecked box over a null field writes nothing.
            if (same(view.value(b.field).toBool(), value, Kind::Integer))
                continue;
        } else {
            continue;
        }
        // Catches text that was retyped but means the same, such as 5.0 over a stored 5.
        if (!same(view.value(b.field), value, b.kind))
            set(b.field, value);
    }
    return true;
}
