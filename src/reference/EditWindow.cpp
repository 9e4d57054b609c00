/*
 * Builds a modal editor for one record from an EditorDefinition and moves values between its
 * widgets and a DataView. The constructor makes the widgets and files them in maps by field name;
 * the other methods find them there. exec puts the view into insert or edit, fills the widgets and
 * runs the dialog. save copies changed values back, checks them, posts and rereads dependent
 * views. Each accept or reject ends in done, which cancels the pending record unless save
 * succeeded. The mode word tells the caller how the window ended.
 */
#include "reference/EditWindow.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "reference/Kuatu.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceWindows.h"
#include "base/DaxFunctions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Reference;

namespace {

// A time of day is kept as that time on the day dates count from.
const QDate kTimeDay(1899, 12, 30);

// Describes a firm or head key as a whole-number field, so that fill and readField treat the
// inputs of buildFirms like those of the definition.
EditorField keyField(const QString &field)
{
    EditorField f;
    f.field = field;
    f.number = true;
    return f;
}

} // namespace

// The class name must be one that Reference::editor knows, because its result is dereferenced at
// once.
EditWindow::EditWindow(Session &session, const QString &className, QWidget *parent)
    : EditWindow(session, *Reference::editor(className), parent)
{
}

EditWindow::EditWindow(Session &session, const Reference::EditorDefinition &definition, QWidget *parent)
    : QDialog(parent),
      m_session(session),
      m_definition(definition),
      m_view(session.view(m_definition.view)),
      m_fields(m_definition.fields),
      m_save(new QPushButton(Text::Save, this)),
      m_cancel(new QPushButton(Text::CancelButton, this))
{
    setObjectName(m_definition.className);
    setWindowTitle(m_definition.captionEdit);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    // The header texts are created here but stay empty until refreshHeader runs in exec.
    buildHeader(layout);
    auto *form = m_form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buildFields(form);
    // buildFirms adds its key fields to m_fields, which starts as a copy of the definition's
    // fields. fill and takeInput walk m_fields and so cover both sets.
    buildFirms(form);
    layout->addLayout(form);

    // Save is the default button, and the others have autoDefault off. Otherwise a focused push
    // button would become the default, and Enter would press it instead of Save.
    m_save->setDefault(true);
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &EditWindow::save);
    connect(m_cancel, &QPushButton::clicked, this, &EditWindow::cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addStretch();
    layout->addLayout(buttons);
}

void EditWindow::buildHeader(QVBoxLayout *layout)
{
    if (m_definition.header.isEmpty())
        return;
    auto *grid = new QGridLayout;
    int row = 0;
    for (const EditorHeader &h : m_definition.header) {
        auto *text = new QLabel(this);
        text->setFrameShape(QFrame::StyledPanel);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(new QLabel(h.label, this), row, 0, Qt::AlignRight);
        grid->addWidget(text, row, 1);
        // The labels are kept in the order of the definition's header entries; refreshHeader pairs
        // the two lists by index.
        m_headerTexts << text;
        ++row;
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
}

// Chooses one widget per field by the first test that fits: memo, radio choices, suggestions,
// lookup, then plain input. A field that is both memo and lookup therefore becomes a memo. Each
// widget is filed in the map of its kind, and those maps later decide how the field is filled and
// read.
void EditWindow::buildFields(QFormLayout *form)
{
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QWidget *inFront = nullptr;
    for (const EditorField &f : m_definition.fields) {
        QWidget *widget = nullptr;
        QList<QWidget *> beside;
        if (f.memo) {
            auto *memo = new QPlainTextEdit(this);
            // Tab leaves the memo rather than typing a tab character, so the keyboard can pass
            // through the whole form.
            memo->setTabChangesFocus(true);
            memo->setMinimumWidth(charWidth * 40);
            memo->setMaximumHeight(fontMetrics().height() * 4 + 12);
            m_memos.insert(f.field, memo);
            widget = memo;
        } else if (!f.choices.isEmpty()) {
            auto *box = new QWidget(this);
            auto *line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            auto *group = new QButtonGroup(box);
            for (const auto &choice : f.choices) {
                auto *radio = new QRadioButton(choice.first, box);
                // The button's id is the stored value of the choice. readField takes an id of -1
                // to mean that nothing is checked, so a choice cannot use -1 as its value.
                group->addButton(radio, choice.second);
                line->addWidget(radio);
            }
            m_choices.insert(f.field, group);
            widget = box;
        } else if (!f.suggestions.isEmpty()) {
            auto *combo = new QComboBox(this);
            combo->setEditable(true);
            combo->addItems(f.suggestions);
            combo->setMinimumWidth(charWidth * 12);
            m_lookups.insert(f.field, combo);
            widget = combo;
        } else if (!f.lookupView.isEmpty()) {
            auto *combo = new QComboBox(this);
            combo->setMinimumWidth(charWidth * 30);
            m_lookups.insert(f.field, combo);
            widget = combo;
            // With lookupCode the field is in both m_inputs and m_lookups. The code input is the
            // one that readField, text and setText use, and the combo follows it.
            if (f.lookupCode) {
                // The code and the drop-down edit the same field.
                auto *code = new QLineEdit(this);
                // The code input takes the field's own name and the combo the name with List after
                // it, so findChild in exec puts the focus on the code.
                code->setObjectName(f.field);
                code->setValidator(new QIntValidator(0, 2147483647, code));
                code->setMaximumWidth(charWidth * 8 + 12);
                m_inputs.insert(f.field, code);
                combo->setObjectName(f.field + QLatin1String("List"));
                // The activated signal comes only from the user's choice, not from
                // setCurrentIndex. The two connections therefore do not call each other in a
                // circle. The blank first item has no key and clears the code.
                connect(combo, &QComboBox::activated, this, [code, combo](int index) {
                    const QVariant key = combo->itemData(index);
                    code->setText(key.isNull() ? QString() : QString::number(key.toLongLong()));
                });
                // A code that is empty or not in the list selects item 0, the blank one: findData
                // gives -1 and qMax turns it into 0. The typed code itself stays as it is.
                connect(code, &QLineEdit::textChanged, this, [combo](const QString &text) {
                    bool ok = false;
                    const qlonglong key = text.trimmed().toLongLong(&ok);
                    combo->setCurrentIndex(ok ? qMax(0, combo->findData(key)) : 0);
                });
                beside << combo;
                widget = code;
            }
        } else {
            auto *input = new QLineEdit(this);
            input->setReadOnly(f.readOnly);
            if (f.maxLength > 0)
                input->setMaxLength(f.maxLength);
            // Whole numbers run from 0 to 2147483647, so a minus sign cannot be typed. Read-only
            // inputs need no validator, as only the program writes to them.
            if (f.number && !f.readOnly)
                input->setValidator(new QIntValidator(0, 2147483647, input));
            // The pattern limits only what can be typed; 99:99 passes it. Whether the value is a
            // real time is decided in readField.
            if (f.time)
                input->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("\\d{0,2}(:\\d{0,2})?")), input));
            if (f.date)
                input->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9.]{0,10}")), input));
            // Widths follow the kind of value. A date with time, such as 01.02.2024 10:20:30, has
            // 19 characters and gets room for 20; the other short kinds get 12.
            if (f.maxLength == 1)
                input->setFixedWidth(charWidth * 2 + 12);
            else if (f.number || f.decimal || f.time || f.date || f.dateTime || (f.maxLength > 0 && f.maxLength <= 20))
                input->setMaximumWidth(charWidth * (f.dateTime ? 20 : 12) + 12);
            else
                input->setMinimumWidth(charWidth * 40);
            // Tab skips a read-only field, but a click still enters it, so its text can be
            // selected and copied.
            if (f.readOnly)
                input->setFocusPolicy(Qt::ClickFocus);
            m_inputs.insert(f.field, input);
            widget = input;
        }
        // A name set above for a code input must survive; all other widgets get the field's name
        // here.
        if (widget->objectName().isEmpty())
            widget->setObjectName(f.field);
        // An in-front field waits here and opens the row of the next field. It gets no label,
        // remark, buttons or entry in m_rows of its own, so it must be followed directly by a
        // field that is not in front.
        if (f.inFront) {
            inFront = widget;
            continue;
        }
        auto *line = new QHBoxLayout;
        if (inFront)
            line->addWidget(inFront);
        line->addWidget(widget);
        for (QWidget *w : beside)
            line->addWidget(w);
        inFront = nullptr;
        if (!f.remark.isEmpty()) {
            auto *remark = new QLabel(f.remark, this);
            remark->setEnabled(false);
            line->addWidget(remark);
        }
        if (!f.listClass.isEmpty()) {
            auto *button = new QPushButton(QStringLiteral("..."), this);
            button->setObjectName(f.field + QLatin1String("Button"));
            button->setToolTip(f.listHint);
            button->setAutoDefault(false);
            button->setMaximumWidth(charWidth * 4 + 16);
            // The field description is captured by value, because the click comes long after the
            // loop variable is gone.
            connect(button, &QPushButton::clicked, this, [this, f] { openList(f); });
            m_listButtons.insert(f.field, button);
            line->addWidget(button);
        }
        if (f.kuatuChooser) {
            m_kuatuButton = new QPushButton(tr("Список населённых пунктов"), this);
            m_kuatuButton->setObjectName(QStringLiteral("KuatuButton"));
            m_kuatuButton->setAutoDefault(false);
            // The chooser works on a line input, so a field with kuatuChooser must be of a kind
            // that has an entry in m_inputs.
            QLineEdit *input = m_inputs.value(f.field);
            connect(m_kuatuButton, &QPushButton::clicked, this, [this, input] {
                input->setText(selectKuatu(m_session, this, input->text()));
                input->setFocus();
            });
            // The header names decoded from the code depend on this text, so they are refreshed on
            // each change, whether typed, chosen from the list or set by fill.
            connect(input, &QLineEdit::textChanged, this, [this] {
                refreshHeader();
                refreshDisplays();
            });
            line->addWidget(m_kuatuButton);
        }
        // Short fields are followed by a stretch that takes the free width. addButton and
        // addDisplay look for it as the last item of the row and insert before it.
        const bool fixed = f.number || f.decimal || f.time || f.date || f.dateTime || f.lookupCode
            || !f.choices.isEmpty() || (f.maxLength > 0 && f.maxLength <= 20);
        if (fixed)
            line->addStretch();
        m_rows.insert(f.field, line);
        form->addRow(f.label, line);
    }
}

// Puts an extra button at the end of a field's row but before a closing stretch: with input,
// button and stretch the count is 3 and the new button goes in at index 2. For a field without a
// row the button is still created, as a child of the window, but in no layout.
QPushButton *EditWindow::addButton(const QString &field, const QString &text, const QString &hint)
{
    auto *button = new QPushButton(text, this);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    if (QHBoxLayout *line = m_rows.value(field))
        line->insertWidget(line->count() - (line->itemAt(line->count() - 1)->spacerItem() ? 1 : 0), button);
    return button;
}

// Places the label as addButton places a button, with stretch factor 1 so that it takes a share of
// the free width.
QLabel *EditWindow::addDisplay(const QString &field)
{
    auto *display = new QLabel(this);
    display->setFrameShape(QFrame::StyledPanel);
    display->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
    if (QHBoxLayout *line = m_rows.value(field)) {
        const bool stretch = line->itemAt(line->count() - 1)->spacerItem();
        line->insertWidget(line->count() - (stretch ? 1 : 0), display, 1);
    }
    return display;
}

// Looks in the inputs first, so a field with both code and combo yields the code. A combo yields
// its visible text and not its key; a field of radio choices yields an empty string.
QString EditWindow::text(const QString &field) const
{
    if (QLineEdit *input = m_inputs.value(field))
        return input->text();
    if (QPlainTextEdit *memo = m_memos.value(field))
        return memo->toPlainText();
    if (QComboBox *combo = m_lookups.value(field))
        return combo->currentText();
    return QString();
}

// Searches in the same order as text. On a combo that is not editable, setCurrentText can only
// select an item that already has this text; other texts change nothing.
void EditWindow::setText(const QString &field, const QString &text)
{
    if (QLineEdit *input = m_inputs.value(field))
        input->setText(text);
    else if (QPlainTextEdit *memo = m_memos.value(field))
        memo->setPlainText(text);
    else if (QComboBox *combo = m_lookups.value(field))
        combo->setCurrentText(text);
}

// Lets the user pick a row in a reference list and takes its key into the field. Nothing changes
// unless the list ends with the mode word Ok and has a current row.
void EditWindow::openList(const EditorField &f)
{
    ListWindow *list = referenceList(m_session, f.listClass, this);
    if (!list)
        return;
    if (f.listSelect)
        list->setModeWord(Mode::Select);
    list->exec();
    if (list->modeWord() != Mode::Ok || !list->view() || list->view()->currentRow() < 0)
        return;
    // Without a listKey of its own, the field takes the key column of its lookup.
    const QVariant key = list->view()->value(f.listKey.isEmpty() ? f.lookupKey : f.listKey);
    // A field with only a combo has no text to hold the key, so the matching item is selected. The
    // items are brought up to date first, because rows may have changed while the list was open; a
    // key that is still missing selects the blank item.
    if (QComboBox *combo = m_lookups.value(f.field); combo && !m_inputs.contains(f.field)) {
        fillLookup(f);
        combo->setCurrentIndex(qMax(0, combo->findData(key.toLongLong())));
    } else {
        if (m_lookups.contains(f.field))
            fillLookup(f);
        setText(f.field, key.isNull() ? QString() : QString::number(key.toLongLong()));
    }
}

// F1 is used up only when the definition names a help topic. Everything else goes to QDialog,
// which handles Enter and Esc; Esc ends in done and so discards the record.
void EditWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && !m_definition.helpTopic.isEmpty()) {
        Prompter::current().showHelp(this, m_definition.helpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Makes two rows for each pair, firm and head: a key input, a label for the name and a button that
// opens the list.
void EditWindow::buildFirms(QFormLayout *form)
{
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (const FirmAndHead &pair : m_definition.firms) {
        const struct {
            const QString &label;
            const QString &field;
            bool firm;
        } rows[] = {{pair.firmLabel, pair.firmField, true}, {pair.headLabel, pair.headField, false}};
        for (const auto &r : rows) {
            auto *input = new QLineEdit(this);
            input->setObjectName(r.field);
            input->setValidator(new QIntValidator(0, 2147483647, input));
            input->setMaximumWidth(charWidth * 12 + 12);
            auto *name = new QLabel(this);
            name->setObjectName(r.field + QLatin1String("Name"));
            name->setFrameShape(QFrame::StyledPanel);
            name->setMinimumWidth(charWidth * 30);
            auto *button = new QPushButton(QStringLiteral("..."), this);
            button->setObjectName(r.field + QLatin1String("Button"));
            button->setAutoDefault(false);
            button->setMaximumWidth(charWidth * 4 + 16);
            // Both buttons of a pair pass on the firm's field name, since pairOf finds a pair by
            // that name alone. The copy is there for the lambdas to capture.
            const QString firmField = pair.firmField;
            if (r.firm)
                connect(button, &QPushButton::clicked, this, [this, firmField] { pickFirm(firmField); });
            else
                connect(button, &QPushButton::clicked, this, [this, firmField] { pickHead(firmField); });
            auto *line = new QHBoxLayout;
            line->addWidget(input);
            line->addWidget(name, 1);
            line->addWidget(button);
            form->addRow(r.label, line);
            m_inputs.insert(r.field, input);
            m_displays.insert(r.field, name);
            m_pickers.insert(r.field, button);
            // From here on the key is filled, compared and saved like an ordinary field.
            m_fields << keyField(r.field);
        }
    }
}

// An index outside the list gives a null label and so an empty string.
QString EditWindow::headerText(int index) const
{
    return m_headerTexts.value(index) ? m_headerTexts.at(index)->text() : QString();
}

// Rewrites each header text from one of two sources: the current row of a named view, or the place
// names decoded from the code typed in this window. A view that is closed or has no current row
// leaves the text empty.
void EditWindow::refreshHeader()
{
    bool decoded = false;
    for (int i = 0; i < m_headerTexts.size(); ++i) {
        const EditorHeader &h = m_definition.header.at(i);
        QString text;
        if (h.source == EditorHeader::Source::Current) {
            DataView *v = m_session.view(h.view);
            if (v && v->isOpen() && v->currentRow() >= 0) {
                text = v->value(h.nameField).toString();
                if (!h.codeField.isEmpty())
                    text = QStringLiteral("%1   %2")
                               .arg(v->value(h.codeField).toLongLong(), h.codeWidth, 10, QLatin1Char('0'))
                               .arg(text);
            }
        } else {
            Kuatu &kuatu = m_session.kuatu();
            // All decoded lines come from the same code, so it is decoded once per refresh, when
            // the first such line is met.
            if (!decoded) {
                QLineEdit *code = m_inputs.value(m_definition.kuatuField);
                kuatu.DecodeKuatu(code ? code->text() : QString());
                decoded = true;
            }
            const KuatuNames &n = kuatu.names();
            // decodedLevel counts from the area, 0, to the place, 3; values outside are held to
            // the nearest end.
            const QString names[] = {n.AreaName, n.RegionName, n.AdviceName, n.PlaceName};
            text = names[qBound(0, h.decodedLevel, 3)];
        }
        m_headerTexts.at(i)->setText(text);
    }
}

// The mode must be set before the call: New appends a record, Edit opens the current one, and any
// other mode starts neither and keeps the title.
int EditWindow::exec()
{
    // The window can be run again, and a leftover true would make done keep a record that was not
    // saved.
    m_saved = false;
    if (m_mode == Mode::New)
        setWindowTitle(m_definition.captionNew);
    else if (m_mode == Mode::Edit)
        setWindowTitle(m_definition.captionEdit);
    // The editors start the new record or the editing themselves.
    try {
        // A view already in insert or edit is left as it is, so a caller may prepare the record
        // first.
        if (m_view && m_view->isOpen() && m_view->state() == DataView::State::Browse) {
            if (m_mode == Mode::New)
                m_view->append();
            else if (m_mode == Mode::Edit && m_view->currentRow() >= 0)
                m_view->edit();
        }
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, error.message());
        return Rejected;
    }
    // The widgets are filled only after append or edit, so that they show the record being edited
    // and not the one that was current before.
    fill();
    refreshHeader();
    refreshDisplays();
    QWidget *first = nullptr;
    if (!m_definition.focusField.isEmpty())
        first = findChild<QWidget *>(m_definition.focusField);
    // Without a focus field that exists, the focus goes to the first field of the definition that
    // is not read-only. Firm and head keys are not in this list.
    for (int i = 0; !first && i < m_definition.fields.size(); ++i)
        if (!m_definition.fields.at(i).readOnly)
            first = findChild<QWidget *>(m_definition.fields.at(i).field);
    if (first) {
        first->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(first))
            line->selectAll();
    }
    return QDialog::exec();
}

void EditWindow::fillLookup(const EditorField &f)
{
    // The items are read again only when the rows of their view changed
    // (a list of all people is long).
    DataView *rows = m_session.view(f.lookupView);
    QComboBox *combo = m_lookups.value(f.field);
    // The signals of the lookup view are connected once per field, on the first call. The field is
    // marked stale at the same time, so that this call does read the rows.
    if (rows && !m_watchedLookups.contains(f.field)) {
        m_watchedLookups.insert(f.field);
        m_staleLookups.insert(f.field);
        const auto stale = [this, field = f.field] { m_staleLookups.insert(field); };
        connect(rows, &DataView::rowsReset, this, stale);
        connect(rows, &DataView::rowInserted, this, stale);
        connect(rows, &DataView::rowRemoved, this, stale);
        connect(rows, &DataView::rowChanged, this, stale);
        connect(rows, &DataView::rowsRead, this, stale);
    }
    if (rows && !m_staleLookups.contains(f.field))
        return;
    // The blank item always comes first, so index 0 means no value throughout this class. If the
    // view is missing or closed, the box keeps only this item and the stale mark stays, so a later
    // call tries again.
    combo->clear();
    combo->addItem(QString());
    if (!rows || !rows->isOpen())
        return;
    const int key = rows->fieldIndex(f.lookupKey);
    const int text = rows->fieldIndex(f.lookupText);
    // This comes before the loop, because rowCount has to cover the whole list. It can also raise
    // the stale mark through rowsRead, which is why the mark is removed only after the loop.
    rows->readAllRows();
    for (int i = 0; i < rows->rowCount(); ++i)
        combo->addItem(rows->valueAt(i, text).toString(), QVariant(rows->valueAt(i, key).toLongLong()));
    m_staleLookups.remove(f.field); // reading the rest of the keys changed nothing
}

// Loads all widgets from the current row. A field the view does not have counts as null and shows
// empty; takeInput skips such fields, so they are never written.
void EditWindow::fill()
{
    const bool open = m_view && m_view->isOpen();
    for (const EditorField &f : m_fields) {
        const QVariant v = open && m_view->hasField(f.field) ? m_view->value(f.field) : QVariant();
        if (QPlainTextEdit *memo = m_memos.value(f.field)) {
            memo->setPlainText(v.toString());
            continue;
        }
        if (QButtonGroup *group = m_choices.value(f.field)) {
            // No button stays checked for a value that has none.
            group->setExclusive(false);
            for (QAbstractButton *b : group->buttons())
                b->setChecked(!v.isNull() && group->id(b) == v.toInt());
            group->setExclusive(true);
            continue;
        }
        if (QComboBox *combo = m_lookups.value(f.field)) {
            if (!f.suggestions.isEmpty()) {
                combo->setCurrentText(v.toString());
                continue;
            }
            // The refill clears the selection, so the item is chosen after it. A null value or an
            // unknown key selects the blank item.
            fillLookup(f);
            const int at = v.isNull() ? 0 : combo->findData(v.toLongLong());
            combo->setCurrentIndex(qMax(0, at));
            // With lookupCode the code input still has to be filled, so the loop goes on to the
            // text below.
            if (!f.lookupCode)
                continue;
        }
        // The formats match what readField accepts. Money is shown with two decimals, 12.5 as
        // 12.50; other decimals use up to 15 significant digits, so 0.1 stays 0.1.
        QString text;
        if (v.isNull())
            text.clear();
        else if (f.dateTime)
            text = v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        else if (f.time)
            text = v.toDateTime().time().toString(QStringLiteral("hh:mm"));
        else if (f.date)
            text = v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else if (f.number)
            text = QString::number(v.toLongLong());
        else if (f.decimal)
            text = QString::number(v.toDouble(), f.money ? 'f' : 'g', f.money ? 2 : 15);
        else
            text = v.toString();
        QLineEdit *input = m_inputs.value(f.field);
        input->setText(text);
        // A long text is shown from its beginning rather than its end.
        input->setCursorPosition(0);
    }
    // The head displays show the heads' surnames; the firm displays start empty.
    for (const FirmAndHead &pair : m_definition.firms) {
        m_displays.value(pair.firmField)->clear();
        const QString head = m_inputs.value(pair.headField)->text();
        m_displays.value(pair.headField)->setText(head.isEmpty() ? QString() : family(head.toLongLong()));
    }
}

// Turns a widget's content into a value. An empty widget leaves the value null, which is how a
// field is cleared. False is returned only for an impossible date, after the message has been
// shown and the focus moved there; other unreadable input is passed on as the typed text.
bool EditWindow::readField(const EditorField &f, QVariant *value)
{
    if (QPlainTextEdit *memo = m_memos.value(f.field)) {
        if (!memo->toPlainText().isEmpty())
            *value = memo->toPlainText();
        return true;
    }
    if (QButtonGroup *group = m_choices.value(f.field)) {
        if (group->checkedId() != -1)
            *value = group->checkedId();
        return true;
    }
    // Only a combo without a code input is read here; the blank item has no data and so gives
    // null.
    if (!m_inputs.contains(f.field)) {
        if (QComboBox *combo = m_lookups.value(f.field)) {
            if (!f.suggestions.isEmpty()) {
                if (!combo->currentText().isEmpty())
                    *value = combo->currentText();
            } else {
                *value = combo->currentData();
            }
        }
        return true;
    }
    const QString text = m_inputs.value(f.field)->text();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() && (f.number || f.decimal || f.time || f.date))
        return true;
    if (f.number) {
        bool ok = false;
        const qlonglong n = trimmed.toLongLong(&ok);
        *value = ok ? QVariant(n) : QVariant(text);
    } else if (f.decimal) {
        *value = DaxFunctions::TxtToFloat(trimmed, 0);
    } else if (f.time) {
        // Missing parts count as 0: 9:5 gives 09:05 and 12 gives 12:00. An invalid time such as
        // 25:00 goes on as text.
        const QStringList parts = trimmed.split(u':');
        const QTime t(parts.value(0).toInt(), parts.value(1).toInt());
        *value = t.isValid() ? QVariant(QDateTime(kTimeDay, t)) : QVariant(text);
    } else if (f.date) {
        // Day and month may have one digit, so 5.1.2024 is read as 5 January 2024.
        const QDate d = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
        if (!d.isValid()) {
            Prompter::current().message(this, Prompter::Kind::Error,
                                        tr("\"%1\" не є правильною датою").arg(trimmed));
            m_inputs.value(f.field)->setFocus();
            return false;
        }
        *value = d;
    } else if (!text.isEmpty()) {
        *value = text;
    }
    return true;
}

// Copies the widgets into the record, stopping at the first field that cannot be read. Fields
// before it have been set by then; they stay in the pending record, which is posted by a later
// save or dropped by discard.
bool EditWindow::takeInput()
{
    for (const EditorField &f : m_fields) {
        if (f.readOnly || !m_view->hasField(f.field))
            continue;
        QVariant value;
        if (!readField(f, &value))
            return false;
        const QVariant current = m_view->value(f.field);
        // Values are compared as strings because their types may differ: a stored 7 and a typed 7
        // count as the same. Null equals only null, so clearing a field is a change. Unchanged
        // fields are not set.
        const bool same = (current.isNull() && value.isNull())
            || (!current.isNull() && !value.isNull() && current.toString() == value.toString());
        if (!same)
            m_view->setValue(f.field, value);
    }
    return true;
}

// Tests the values in the record and not the widgets, so takeInput has to run first. The first
// failed check shows its message and ends the test.
bool EditWindow::check()
{
    for (const EditorCheck &c : m_definition.checks) {
        const QVariant v = m_view->value(c.field);
        // NotBlank fails on null and on spaces alone. The other kind of check fails on anything
        // that converts to 0: null, 0 or text that is not a number.
        const bool failed = c.check == Check::NotBlank ? v.toString().trimmed().isEmpty() : v.toLongLong() == 0;
        if (failed) {
            Prompter::current().message(this, Prompter::Kind::Error,
                                        c.message ? QCoreApplication::translate("Reference", c.message)
                                                  : m_definition.error);
            return false;
        }
    }
    return true;
}

bool EditWindow::save()
{
    if (!m_view || !m_view->isOpen())
        return false;
    try {
        // The record is normally in insert or edit already, from exec or from an earlier save that
        // was refused. Only a view in Browse has to be put into editing before values are set.
        if (m_view->state() == DataView::State::Browse)
            m_view->edit();
        // The order matters: the checks and beforeWrite see the new values in the record, and the
        // first refusal stops the rest. The window then stays open with the input kept.
        if (!takeInput() || !check() || !beforeWrite())
            return false;
        m_view->post();
        // The key is taken after the post and before any reread, since refreshing or reopening can
        // move the current row.
        const QString keyField = m_view->keyField();
        const QVariant key = m_view->value(keyField);
        switch (m_definition.write) {
        case Write::Post:
            break;
        case Write::PostAndReread:
            m_view->refresh();
            m_view->locate(keyField, key);
            break;
        case Write::PostAndReopenBanks:
            // Both bank views are closed, opened again and placed on the saved record, whichever
            // of them this editor writes through.
            for (const char *name : {"QbBank", "QsBank"}) {
                DataView *banks = m_session.view(QString::fromLatin1(name));
                if (!banks)
                    continue;
                banks->close();
                banks->open();
                banks->locate(keyField, key);
            }
            break;
        }
        for (const QString &name : m_definition.rereadViews)
            if (DataView *other = m_session.view(name); other && other->isOpen())
                other->refresh();
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, error.message());
        return false;
    }
    // Both members are set before accept, because accept calls done, which would otherwise cancel
    // the record and set the mode to Cancel.
    m_saved = true;
    m_mode = Mode::Ok;
    accept();
    return true;
}

void EditWindow::cancel()
{
    reject();
}

// Drops the pending insert or edit. In Browse there is nothing pending, so the view is left alone.
void EditWindow::discard()
{
    if (m_view && m_view->isOpen() && m_view->state() != DataView::State::Browse)
        m_view->cancel();
}

// QDialog sends accept, reject and the closing of the window through here, so one place covers all
// ways of leaving without saving. The record is dropped and the mode set before exec returns to
// the caller.
void EditWindow::done(int result)
{
    if (!m_saved) {
        discard();
        m_mode = Mode::Cancel;
    }
    QDialog::done(result);
}

// ---- the governing firm and its head --------------------------------------

const FirmAndHead *EditWindow::pairOf(const QString &firmField) const
{
    for (const FirmAndHead &pair : m_definition.firms)
        if (pair.firmField == firmField)
            return &pair;
    return nullptr;
}

// The name is only for display, so a database error gives an empty text and no message.
QString EditWindow::family(const QVariant &people) const
{
    try {
        return m_session.sql()
            .QueryValue(QStringLiteral("SELECT Family FROM People WHERE ID_People = ?"), {people})
            .toString();
    } catch (const DbError &) {
        return QString();
    }
}

// Takes the key and name of the chosen firm and proposes a head for it. Cancelling the list leaves
// both fields as they were.
void EditWindow::pickFirm(const QString &firmField)
{
    const FirmAndHead *pair = pairOf(firmField);
    ListWindow *firms = pair ? referenceList(m_session, QStringLiteral("TListFirm"), this) : nullptr;
    if (!firms)
        return;
    firms->setModeWord(Mode::Select);
    firms->exec();
    if (firms->modeWord() != Mode::Ok)
        return;
    DataView *firm = firms->view();
    m_inputs.value(pair->firmField)->setText(QString::number(firm->value(QStringLiteral("ID_Firm")).toLongLong()));
    m_displays.value(pair->firmField)->setText(firm->value(QStringLiteral("Name_Who")).toString());
    // The employment view follows the chosen firm: its first employment
    // (the earliest) gives the head.
    DataView *work = m_session.view(QStringLiteral("TbWorking"));
    if (work && work->isOpen() && !work->isEmpty()) {
        work->first();
        const QVariant people = work->value(QStringLiteral("ID_People"));
        m_inputs.value(pair->headField)->setText(people.isNull() ? QString() : QString::number(people.toLongLong()));
        m_displays.value(pair->headField)->setText(family(people));
    } else if (m_definition.headRule == HeadRule::ClearHead) {
        m_inputs.value(pair->headField)->clear();
        m_displays.value(pair->headField)->clear();
        m_displays.value(pair->firmField)->clear();
    }
}

// Needs a firm first: an empty firm key, or one that is not found in QbFirm, ends the command
// without a message.
void EditWindow::pickHead(const QString &firmField)
{
    const FirmAndHead *pair = pairOf(firmField);
    DataView *firm = m_session.view(QStringLiteral("QbFirm"));
    if (!pair || !firm || !firm->isOpen())
        return;
    const QString key = m_inputs.value(pair->firmField)->text().trimmed();
    // Locating also moves QbFirm to the firm typed in the input, which the employment rows follow.
    // The name shown below is read from that row too.
    if (key.isEmpty() || !firm->locate(QStringLiteral("ID_Firm"), key.toLongLong()))
        return;
    ListWindow *work = referenceList(m_session, QStringLiteral("TListWorking"), this);
    if (!work)
        return;
    work->exec();
    if (work->modeWord() != Mode::Ok)
        return;
    const QVariant people = work->view()->value(QStringLiteral("ID_People"));
    m_inputs.value(pair->headField)->setText(people.isNull() ? QString() : QString::number(people.toLongLong()));
    m_displays.value(pair->headField)->setText(family(people));
    if (m_definition.headRule == HeadRule::ClearHead)
        m_displays.value(pair->firmField)->setText(firm->value(QStringLiteral("Name_Who")).toString());
}
