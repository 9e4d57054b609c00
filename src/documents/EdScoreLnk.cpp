/*
 * Edits one service line directly in the current row of the invoice's lines: the boxes are filled
 * from that row, and what the user types or picks goes back into it before anything is stored. The
 * caller begins or edits the row first; exec() then fills the boxes and narrows the services to
 * the options selected. Choosing an option, a price list or a service writes its key into the row
 * and then refreshes what depends on it. save() goes through commit() and checkLine() before
 * storing, and done() cancels the pending row on a close without a save. While m_filling is set,
 * the handlers take widget changes as the window's own and write nothing.
 */
#include "documents/EdScoreLnk.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "documents/DocumentEditorParts.h"
#include "data/DbError.h"
#include "documents/FieldBinder.h"
#include "documents/ScoreEditing.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using Reference::Mode::Cancel;
using Reference::Mode::New;
using Reference::Mode::Ok;
using Kind = FieldBinder::Kind;
using State = DataView::State;

namespace {

// Serves both for captions and for field names. A text without a translation comes back unchanged,
// which the field names rely on: translating "Kol" in this context would break the lookups in the
// row and in m_inputs.
QString str(const char *s)
{
    return QCoreApplication::translate("EdScoreLnk", s);
}

} // namespace

TNewScoreLnk::TNewScoreLnk(Session &session, ScoreEditing &editing, QWidget *parent)
    : QDialog(parent), m_session(session), m_editing(editing)
{
    setObjectName(QStringLiteral("TNewScoreLnk"));
    setWindowTitle(ScoreTexts::LineCaptionEdit);
    setModal(true);
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));

    auto *layout = new QVBoxLayout(this);
    for (const char *field : {"Created", "Edited"}) {
        // The labels are kept under their field names, and fill() finds them there.
        auto *text = new QLabel(this);
        text->setObjectName(str(field));
        m_header.insert(str(field), text);
    }
    layout->addLayout(DocumentEditorParts::stampRow(this, m_header.value(QStringLiteral("Created")),
                                                    m_header.value(QStringLiteral("Edited"))));

    auto *form = new QFormLayout;
    auto *code = new QLineEdit(this);
    code->setObjectName(QStringLiteral("Code"));
    code->setReadOnly(true);
    code->setFocusPolicy(Qt::ClickFocus);
    code->setMaximumWidth(charWidth * 8 + 12);
    m_inputs.insert(QStringLiteral("Code"), code);
    form->addRow(tr("Код послуги"), code);

    m_priceList = new KeyCombo(this);
    m_priceList->setObjectName(QStringLiteral("ID_PriceList"));
    m_priceList->setMinimumWidth(charWidth * 40);
    m_priceList->setLoader([this] {
        KeyCombo::Items items;
        DataView *lists = m_session.view(QStringLiteral("QbPriceList"));
        // A missing or closed view gives an empty list instead of an error.
        if (!lists || !lists->isOpen())
            return items;
        // The rows are all read before the loop, so that rowCount() covers the whole list.
        lists->readAllRows();
        const int name = lists->fieldIndex(QStringLiteral("Name"));
        const int key = lists->fieldIndex(QStringLiteral("ID_PriceList"));
        for (int i = 0; i < lists->rowCount(); ++i)
            items.append({lists->valueAt(i, name).toString(), QVariant(lists->valueAt(i, key).toLongLong())});
        // Names compare by character code, not by the alphabet of the locale: "І" (U+0406) comes
        // before "А" (U+0410). Lists with equal names keep the order of the view.
        std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        return items;
    });
    m_priceLists = new QPushButton(QStringLiteral("..."), this);
    m_priceLists->setObjectName(QStringLiteral("PriceListsButton"));
    m_priceLists->setToolTip(tr("База збірників розмірів оплати робіт та послуг"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
    // this one instead of saving the line.
    m_priceLists->setAutoDefault(false);
    m_priceLists->setMaximumWidth(charWidth * 4 + 16);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_priceList, 1);
    listRow->addWidget(m_priceLists);
    form->addRow(tr("Збірник"), listRow);

    m_service = new KeyCombo(this);
    m_service->setObjectName(QStringLiteral("ID_Price"));
    m_service->setMinimumWidth(charWidth * 50);
    // The services come from the view that FilterPrices() narrows. They keep the order of that
    // view and are not sorted here, unlike the price lists.
    m_service->setLoader([this] {
        KeyCombo::Items items;
        DataView *prices = m_editing.prices();
        if (!prices->isOpen())
            return items;
        prices->readAllRows();
        const int name = prices->fieldIndex(QStringLiteral("ListName"));
        const int key = prices->fieldIndex(QStringLiteral("ID_Price"));
        for (int i = 0; i < prices->rowCount(); ++i)
            items.append({prices->valueAt(i, name).toString(), QVariant(prices->valueAt(i, key).toLongLong())});
        return items;
    });
    form->addRow(tr("Послуга"), m_service);

    const auto input = [this, charWidth](const char *field, bool readOnly) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(str(field));
        edit->setReadOnly(readOnly);
        if (readOnly)
            edit->setFocusPolicy(Qt::ClickFocus); // Tab passes it by
        edit->setMaximumWidth(charWidth * 16 + 12);
        // The field name is the key under which the handlers, commit() and showSums() find the box
        // again.
        m_inputs.insert(str(field), edit);
        return edit;
    };
    form->addRow(tr("Одиниця виміру"), input("Price_Unit", true));
    form->addRow(tr("Кількість"), input("Kol", false));
    form->addRow(tr("Ціна"), input("Cena", false));
    form->addRow(tr("Сума"), input("Summ", false));
    layout->addLayout(form);

    const auto options = [this](const char *title, const QList<QPair<const char *, int>> &choices, bool sideBySide) {
        auto *box = new QGroupBox(str(title), this);
        // The casts give both branches one type; pointers to two different layout classes have no
        // common type in a conditional expression.
        QBoxLayout *line = sideBySide ? static_cast<QBoxLayout *>(new QHBoxLayout(box))
                                      : static_cast<QBoxLayout *>(new QVBoxLayout(box));
        auto *group = new QButtonGroup(box);
        for (const auto &c : choices) {
            auto *radio = new QRadioButton(str(c.first), box);
            // The button id is the very value stored in the line: fill() compares it with the
            // field and optionChosen() writes it back. Changing an id changes what is saved.
            group->addButton(radio, c.second);
            line->addWidget(radio);
        }
        this->layout()->addWidget(box);
        return group;
    };
    // Of these four ids, FilterPrices() tells just 0 from the others, while the line stores the
    // exact one.
    m_tax = options(QT_TRANSLATE_NOOP("EdScoreLnk", "Сплата ПДВ"),
                    {{"20%", 0},
                     {QT_TRANSLATE_NOOP("EdScoreLnk", "0% (реалізація на митній території України)"), 1},
                     {QT_TRANSLATE_NOOP("EdScoreLnk", "0% (експорт)"), 2},
                     {QT_TRANSLATE_NOOP("EdScoreLnk", "звільнення від ПДВ (ст.5)"), 3}},
                    false);
    m_pay = options(QT_TRANSLATE_NOOP("EdScoreLnk", "Послуги надаються"), {{QT_TRANSLATE_NOOP("EdScoreLnk", "для фізичних осіб"), 1}, {QT_TRANSLATE_NOOP("EdScoreLnk", "для юридичних осіб"), 3}}, true);

    m_save = new QPushButton(Reference::Text::Save, this);
    m_cancel = new QPushButton(Reference::Text::CancelButton, this);
    // With no default button among these, Enter is left to keyPressEvent().
    for (QPushButton *b : {m_save, m_cancel})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &TNewScoreLnk::save);
    connect(m_cancel, &QPushButton::clicked, this, &TNewScoreLnk::cancel);
    connect(m_priceLists, &QPushButton::clicked, this, &TNewScoreLnk::openPriceLists);
    connect(m_priceList, &KeyCombo::keyChosen, this, &TNewScoreLnk::priceListChosen);
    connect(m_service, &KeyCombo::keyChosen, this, &TNewScoreLnk::serviceChosen);
    // idClicked comes from a click and not from setChecked(), so selecting the options in fill()
    // does not write them back to the line.
    connect(m_tax, &QButtonGroup::idClicked, this, &TNewScoreLnk::optionChosen);
    connect(m_pay, &QButtonGroup::idClicked, this, &TNewScoreLnk::optionChosen);
    // The sum follows the quantity and the price as they are typed; what is
    // typed goes into the line at once, so that typing the other field next
    // neither redraws this one from the stored row nor loses it at save.
    for (const char *field : {"Kol", "Cena"}) {
        QLineEdit *edit = m_inputs.value(str(field));
        connect(edit, &QLineEdit::textEdited, this, [this, edit, field](const QString &text) {
            if (m_filling || !this->editing() || !edit->hasFocus())
                return;
            try {
                // The typed value goes into the row first, then the recalculation gets the same
                // text, and showSum() refreshes the sum alone. The box being typed in is not
                // rewritten, so its cursor stays where it is.
                keepTyped(field, text);
                if (qstrcmp(field, "Kol") == 0)
                    m_editing.quantityTyped(text);
                else
                    m_editing.priceTyped(text);
                showSum();
            } catch (const DbError &error) {
                Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
            }
        });
    }
}

void TNewScoreLnk::keepTyped(const char *field, const QString &text)
{
    // Text that does not parse is passed over silently here, since it may be a number half typed;
    // commit() reports it at save. A value equal to the stored one is not written again.
    bool ok = true;
    const QVariant value = FieldBinder::parsed(text, Kind::Decimal, &ok);
    DataView *lines = m_editing.lines();
    if (ok && !FieldBinder::same(lines->value(str(field)), value, Kind::Decimal))
        lines->setValue(str(field), value);
}

void TNewScoreLnk::showSum()
{
    m_inputs.value(QStringLiteral("Summ"))
        ->setText(FieldBinder::shown(m_editing.lines()->value(QStringLiteral("Summ")), Kind::Money));
}

bool TNewScoreLnk::editing() const
{
    const DataView *lines = m_editing.lines();
    // Writing to the row needs one of these two states, so the handlers and save() ask here first.
    return lines->state() == State::Edit || lines->state() == State::Insert;
}

int TNewScoreLnk::exec()
{
    // The window object is reused, so the flag of an earlier save must go; otherwise done() would
    // take a cancelled line for a saved one.
    m_saved = false;
    setWindowTitle(m_mode == New ? ScoreTexts::LineCaptionNew : ScoreTexts::LineCaptionEdit);
    // fill() has to come before FilterPrices(), which reads the options that fill() selects.
    fill();
    try {
        FilterPrices();
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
    }
    m_service->setFocus();
    return QDialog::exec();
}

void TNewScoreLnk::fill()
{
    // exchange() sets the flag and hands back its former value, which is restored at the end. A
    // call made while the flag is already set therefore leaves it set for its caller.
    const bool filling = std::exchange(m_filling, true);
    DataView *lines = m_editing.lines();
    const auto value = [lines](const char *field) { return lines->value(str(field)); };
    m_header.value(QStringLiteral("Created"))->setText(FieldBinder::shown(value("Created"), Kind::DateTime));
    m_header.value(QStringLiteral("Edited"))->setText(FieldBinder::shown(value("Edited"), Kind::DateTime));
    m_inputs.value(QStringLiteral("Code"))->setText(FieldBinder::shown(value("ID_PriceList"), Kind::Integer));
    // The items are loaded anew before the key is set, so that the key meets the current price
    // lists.
    m_priceList->reload();
    m_priceList->setKey(value("ID_PriceList"));
    m_inputs.value(QStringLiteral("Price_Unit"))->setText(value("Price_Unit").toString());
    // No option stays selected for a value that has none.
    for (QButtonGroup *group : {m_tax, m_pay}) {
        const QVariant v = value(group == m_tax ? "ID_TypeTax" : "ID_TypePay");
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is
        // lifted while the buttons are set. With a stored tax kind of 2 just "0% (експорт)" ends
        // up checked; with null, none does.
        group->setExclusive(false);
        for (QAbstractButton *b : group->buttons())
            b->setChecked(!v.isNull() && group->id(b) == v.toInt());
        group->setExclusive(true);
    }
    showSums();
    m_filling = filling;
}

void TNewScoreLnk::showSums()
{
    DataView *lines = m_editing.lines();
    for (const char *field : {"Kol", "Cena", "Summ"}) {
        QLineEdit *input = m_inputs.value(str(field));
        // Outside filling, a focused quantity or price box keeps its text. While m_filling is set
        // every box is rewritten, which fill() and serviceChosen() need after the row has changed.
        if (input->hasFocus() && !m_filling && qstrcmp(field, "Summ") != 0)
            continue; // what is being typed stays
        // the price and the sum in hryvnias and kopecks: "10488.00", not "10488"
        input->setText(FieldBinder::shown(lines->value(str(field)),
                                          qstrcmp(field, "Kol") == 0 ? Kind::Decimal : Kind::Money));
    }
}

void TNewScoreLnk::fillServices()
{
    const bool filling = std::exchange(m_filling, true);
    m_service->reload();
    // The key comes from the row, not from the former choice in the box, so the row decides what
    // is selected after a reload.
    m_service->setKey(m_editing.lines()->value(QStringLiteral("ID_Price")));
    m_filling = filling;
}

void TNewScoreLnk::FilterPrices()
{
    // The choice is disabled while its view is being changed and enabled again before it is
    // refilled. For "0% (експорт)" and individuals the call gets false and true; with nothing
    // selected checkedId() is -1 and both are false.
    m_service->setEnabled(false);
    // X is 0 for "20%" and 1 otherwise; Y is 1 for individuals and 3
    // otherwise, also when nothing is selected.
    m_editing.FilterPrices(m_tax->checkedId() == 0, m_pay->checkedId() == 1);
    m_service->setEnabled(true);
    // The loader reads the prices view, so the refill has to follow the filtering.
    fillServices();
    m_service->update();
}

void TNewScoreLnk::optionChosen()
{
    if (m_filling || !isVisible() || !editing())
        return;
    try {
        DataView *lines = m_editing.lines();
        // checkedId() is -1 when no option is selected; the row then keeps the value it has. Both
        // kinds are written before the services are filtered again.
        if (m_tax->checkedId() >= 0)
            lines->setValue(QStringLiteral("ID_TypeTax"), m_tax->checkedId());
        if (m_pay->checkedId() >= 0)
            lines->setValue(QStringLiteral("ID_TypePay"), m_pay->checkedId());
        FilterPrices();
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
    }
}

void TNewScoreLnk::priceListChosen(const QVariant &key)
{
    if (m_filling || !editing())
        return;
    try {
        // The services follow the line's price list.
        m_editing.lines()->setValue(QStringLiteral("ID_PriceList"), key.isNull() ? QVariant() : key);
        m_inputs.value(QStringLiteral("Code"))->setText(FieldBinder::shown(key, Kind::Integer));
        // The options have not changed, so the services are just loaded again, without a new
        // FilterPrices().
        fillServices();
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
    }
}

void TNewScoreLnk::serviceChosen(const QVariant &key)
{
    if (m_filling || !editing())
        return;
    try {
        // A quantity or price typed so far counts, as when the field is left.
        commit();
        m_editing.lines()->setValue(QStringLiteral("ID_Price"), key.isNull() ? QVariant() : key);
        // TakePrice() gets no argument, so the chosen key must already be in the row.
        m_editing.TakePrice();
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
    }
    // With the flag set showSums() also rewrites a focused box, so a newly taken price replaces
    // the old one on screen.
    const bool filling = std::exchange(m_filling, true);
    showSums();
    m_filling = filling;
}

void TNewScoreLnk::openPriceLists()
{
    // Without a list window the call goes straight on to the reload.
    if (ListWindow *lists = referenceList(m_session, QStringLiteral("TListPriceList"), this))
        lists->exec();
    const bool filling = std::exchange(m_filling, true);
    m_priceList->reload();
    // What was picked in the list window is not taken over. The combo is reloaded, since the lists
    // may have been edited, and shows the line's own price list again.
    m_priceList->setKey(m_editing.lines()->value(QStringLiteral("ID_PriceList")));
    m_filling = filling;
}

bool TNewScoreLnk::commit()
{
    DataView *lines = m_editing.lines();
    // The boxes are taken in this order up to the first one that is not a number. With "2" as
    // quantity and "abc" as price, the quantity is already in the row when the message appears,
    // the focus goes to the price and the sum is not looked at.
    for (const char *field : {"Kol", "Cena", "Summ"}) {
        bool ok = true;
        QLineEdit *input = m_inputs.value(str(field));
        const QVariant value = FieldBinder::parsed(input->text(), Kind::Decimal, &ok);
        if (!ok) {
            Prompter::current().message(this, Prompter::Kind::Error,
                                        tr("\"%1\" не є правильним числом").arg(input->text().trimmed()));
            input->setFocus();
            return false;
        }
        // Writing just the values that differ keeps an unchanged box from touching the row.
        if (!FieldBinder::same(lines->value(str(field)), value, Kind::Decimal))
            lines->setValue(str(field), value);
    }
    return true;
}

bool TNewScoreLnk::save()
{
    try {
        // commit() runs before checkLine(), so that the check sees the numbers now in the boxes.
        // Each return of false leaves the window open and the row still pending, ready to be
        // corrected.
        if (!editing() || !commit())
            return false;
        switch (m_editing.checkLine()) {
        case ScoreEditing::LineCheck::Mismatch:
            Prompter::current().message(this, Prompter::Kind::Warning, ScoreTexts::LineMismatch);
            return false;
        case ScoreEditing::LineCheck::Missing:
            Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::LineMissing);
            return false;
        case ScoreEditing::LineCheck::Ok:
            break;
        }
        m_editing.saveLine();
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
        return false;
    }
    // The flag and the mode word must be set before accept(), because accept() calls done(), which
    // would otherwise cancel the row and leave "Cancel".
    m_saved = true;
    m_mode = Ok;
    accept();
    return true;
}

void TNewScoreLnk::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is handled before QDialog can give it to a default button. Esc goes on to QDialog,
        // which rejects, and so ends in done().
        save();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TNewScoreLnk::cancel()
{
    // Dropping the changes is left to done(), where the other ways of closing arrive as well.
    reject();
}

void TNewScoreLnk::done(int result)
{
    if (!m_saved) {
        DataView *lines = m_editing.lines();
        // In the Browse state nothing is pending, and a closed view has nothing to cancel.
        if (lines->isOpen() && lines->state() != State::Browse) {
            try {
                lines->cancel();
            } catch (const DbError &) {
            }
        }
        m_mode = Cancel;
    }
    QDialog::done(result);
}
