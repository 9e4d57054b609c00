/*
 * Supplies the widgets and record-writing helpers of the document editors as free functions, and
 * builds the DocumentEditor dialog on them. An editor calls makeButtons before connectLinks and
 * connectButtons, because these use the menu and buttons it creates. The opener sets the mode
 * word, exec fills the inputs, and each way of closing ends in done. There m_closing tells a saved
 * close from any other: after a save the mode stays "Ok", otherwise it becomes "Cancel" and the
 * document is dropped. The mode word is thus both input and result, and has to be set again before
 * the next exec.
 */
#include "documents/DocumentEditorParts.h"

#include "app/FListEvent.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "documents/EdPayment.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using namespace Reference;

namespace DocumentEditorParts {

namespace {

int digitWidth(const QWidget *widget)
{
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('0'));
}

} // namespace

// The field name serves as object name and as key in `labels`, where showStamps later finds the
// text to set.
QHBoxLayout *headerRow(QWidget *owner, std::initializer_list<HeadField> fields, QHash<QString, QLabel *> &labels)
{
    const int digit = digitWidth(owner);
    auto *head = new QHBoxLayout;
    for (const HeadField &h : fields) {
        const QString field = QString::fromUtf8(h.field);
        auto *text = new QLabel(owner);
        text->setObjectName(field);
        text->setFrameShape(QFrame::StyledPanel);
        text->setMinimumWidth(digit * 18);
        head->addWidget(new QLabel(QCoreApplication::translate("DocumentEditorParts", h.label), owner));
        head->addWidget(text);
        labels.insert(field, text);
    }
    head->addStretch();
    return head;
}

// `labels` must already hold "Created", "Edited" and `keyField`: a missing key gives a null label,
// which is used here unchecked.
void showStamps(const QHash<QString, QLabel *> &labels, DataView *record, const QString &keyField)
{
    labels.value(QStringLiteral("Created"))->setText(DocumentFields::stamp(record->value(QStringLiteral("Created"))));
    labels.value(QStringLiteral("Edited"))->setText(DocumentFields::stamp(record->value(QStringLiteral("Edited"))));
    labels.value(keyField)->setText(DocumentFields::number(record->value(keyField)));
}

QHBoxLayout *stampRow(QWidget *owner, QLabel *created, QLabel *edited)
{
    const int digit = digitWidth(owner);
    auto *head = new QHBoxLayout;
    // QT_TRANSLATE_NOOP only marks the captions for the translation files; translate() in the loop
    // body fetches the wording at run time.
    for (auto [label, text] : {std::pair{QT_TRANSLATE_NOOP("DocumentEditorParts", "Дата створення"), created}, std::pair{QT_TRANSLATE_NOOP("DocumentEditorParts", "Дата зміни"), edited}}) {
        text->setFrameShape(QFrame::StyledPanel);
        text->setMinimumWidth(digit * 18);
        head->addWidget(new QLabel(QCoreApplication::translate("DocumentEditorParts", label), owner));
        head->addWidget(text);
    }
    head->addStretch();
    return head;
}

void showStamps(QLabel *created, QLabel *edited, DataView *record)
{
    created->setText(DocumentFields::stamp(record->value(QStringLiteral("Created"))));
    edited->setText(DocumentFields::stamp(record->value(QStringLiteral("Edited"))));
}

QLineEdit *lineInput(QWidget *owner, QHash<QString, QLineEdit *> &inputs, const char *field, int width, int maxLength)
{
    const QString name = QString::fromUtf8(field);
    auto *input = new QLineEdit(owner);
    input->setObjectName(name);
    if (maxLength > 0)
        input->setMaxLength(maxLength);
    // The width is counted in digits plus 12 pixels: with digits 8 pixels wide, a width of 10
    // gives at most 92 pixels.
    if (width > 0)
        input->setMaximumWidth(digitWidth(owner) * width + 12);
    inputs.insert(name, input);
    return input;
}

void setUpGrid(QTableView *grid, DataViewModel *model, const QString &name)
{
    // The grid must already have a parent widget, whose font sets the row height and the column
    // widths.
    const QWidget *owner = grid->parentWidget();
    grid->setObjectName(name);
    grid->setModel(model);
    // Has to follow setModel, which installs a fresh selection model of its own. Using the model's
    // selection model lets the grid and the model share one current row.
    grid->setSelectionModel(model->selectionModel());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(owner->fontMetrics().height() + 6);
    const int digit = digitWidth(owner);
    // each column as wide as its title at least
    for (int c = 0; c < model->columns().size(); ++c)
        grid->setColumnWidth(c, std::max(digit * model->columns().at(c).width + 12,
                                         grid->horizontalHeader()->sectionSizeHint(c)));
    // The widths are summed after the loop above has settled them, so the minimum width shows the
    // columns without sideways scrolling.
    int width = 4;
    for (int c = 0; c < model->columns().size(); ++c)
        width += grid->columnWidth(c);
    grid->setMinimumWidth(width);
    grid->setMinimumHeight(owner->fontMetrics().height() * 6);
}

LinkActions addLinkMenu(QWidget *owner, QMenu *menu, QTableView *grid)
{
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    LinkActions actions{menu->addAction(Text::Create), menu->addAction(Text::Change), menu->addAction(Text::Delete)};
    // A scroll area reports this position in viewport coordinates, so the viewport does the
    // mapping; mapping through the grid would shift the menu by the header's height.
    QObject::connect(grid, &QWidget::customContextMenuRequested, owner,
                     [menu, grid](const QPoint &pos) { menu->popup(grid->viewport()->mapToGlobal(pos)); });
    return actions;
}

QHBoxLayout *buttonRow(QPushButton *events, QPushButton *save, QPushButton *cancel, std::initializer_list<QWidget *> middle)
{
    auto *buttons = new QHBoxLayout;
    // Buttons in a dialog are auto-default unless told otherwise, and a plain Enter in a field
    // would then press one of them. Here saving by keyboard is left to Ctrl+Enter in editorKey.
    events->setAutoDefault(false);
    buttons->addWidget(events);
    buttons->addStretch();
    for (QWidget *widget : middle)
        buttons->addWidget(widget);
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    return buttons;
}

QHBoxLayout *linkButtonRow(QPushButton *save, QPushButton *cancel)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    save->setAutoDefault(false);
    // Unlike in buttonRow, a plain Enter saves in a link window.
    save->setDefault(true);
    cancel->setAutoDefault(false);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    return buttons;
}

void putChanged(DataView *record, const QString &field, const QVariant &value)
{
    // Two nulls are equal, a null and a value are not, and two values are compared as text: a
    // stored 12 equals a typed "12", but a stored 12.5 and a typed "12.50" differ and the field is
    // written.
    const QVariant current = record->value(field);
    const bool same = (current.isNull() && value.isNull())
        || (!current.isNull() && !value.isNull() && current.toString() == value.toString());
    if (!same)
        record->setValue(field, value);
}

bool putDate(QWidget *owner, DataView *record, QLineEdit *input, const QString &field)
{
    const QString text = input->text();
    bool ok = true;
    const QVariant date = DocumentDates::parse(text, &ok);
    if (!ok) {
        Prompter::current().message(owner, Prompter::Kind::Error, PaymentTexts::BadDate.arg(text.trimmed()));
        input->setFocus();
        return false;
    }
    // Only the day is compared, so a stored 15.11.2025 14:30 keeps its time when the input still
    // says 15.11.2025. A null date goes to putChanged, which clears the field unless it is null
    // already.
    if (date.isNull() || record->value(field).toDateTime().date() != date.toDateTime().date())
        putChanged(record, field, date);
    return true;
}

QString amount(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'f', 2);
}

void fillRows(QComboBox *combo, DataView *rows, const QString &key, const QString &text)
{
    combo->clear();
    // Index 0 is an entry without data, which selectKey falls back to. It is there even when the
    // view is null or closed.
    combo->addItem(QString());
    if (!rows || !rows->isOpen())
        return;
    rows->readAllRows();
    const int k = rows->fieldIndex(key);
    const int t = rows->fieldIndex(text);
    // Keys are held as long long, the same type selectKey passes to findData.
    for (int i = 0; i < rows->rowCount(); ++i)
        combo->addItem(rows->valueAt(i, t).toString(), rows->valueAt(i, k).toLongLong());
}

void selectKey(QComboBox *combo, const QVariant &key)
{
    // findData gives -1 for a key that is not in the list, and qMax turns that into the empty
    // entry at 0.
    combo->setCurrentIndex(key.isNull() ? 0 : qMax(0, combo->findData(key.toLongLong())));
}

ListWindow *chooseFromList(Session &session, const QString &className, QWidget *parent)
{
    ListWindow *list = referenceList(session, className, parent);
    if (!list)
        return nullptr;
    list->setModeWord(Mode::Select);
    list->exec();
    // An "Ok" without a current row counts as no choice, so the caller may read the current row of
    // a returned list without checking.
    if (list->modeWord() != Mode::Ok || !list->view() || list->view()->currentRow() < 0)
        return nullptr;
    return list;
}

void showEvents(Session &session, QWidget *owner, const QString &kind)
{
    // An event list already among the owner's children is used again instead of a second one being
    // made.
    auto *events = owner->findChild<TListEvent *>();
    if (!events)
        events = new TListEvent(session, owner);
    events->showFor(kind);
}

// A true result means the key is used up. Enter without Ctrl gives false, so the caller passes it
// on to its base class.
bool editorKey(QWidget *owner, QKeyEvent *event, const QString &helpTopic, const std::function<void()> &save)
{
    if (event->key() == Qt::Key_F1) {
        Prompter::current().showHelp(owner, helpTopic);
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        save();
        return true;
    }
    return false;
}

void closeSaved(QDialog *dialog, QString &mode, bool &closing)
{
    mode = Mode::Ok;
    // Set before accept(), which runs the dialog's done() at once; with the flag still false,
    // done() would take this for an unsaved close and drop the document just saved.
    closing = true;
    dialog->accept();
}

void closeUnsaved(QString &mode, bool &closing, const std::function<void()> &drop)
{
    if (!closing) {
        mode = Mode::Cancel;
        drop();
    }
    // Cleared after either kind of close, so that a saved one does not keep a later cancel from
    // dropping its document.
    closing = false;
}

} // namespace DocumentEditorParts

using namespace DocumentEditorParts;

DocumentEditor::DocumentEditor(Session &session, const QString &helpTopic, const QString &auditKind,
                               const QString &firstField, QWidget *parent)
    : QDialog(parent), m_session(session), m_helpTopic(helpTopic), m_auditKind(auditKind), m_firstField(firstField)
{
}

void DocumentEditor::makeButtons(const QString &events)
{
    m_menu = new QMenu(this);
    m_save = new QPushButton(Text::Save, this);
    m_cancel = new QPushButton(Text::CancelButton, this);
    m_events = new QPushButton(events, this);
}

void DocumentEditor::connectLinks(QTableView *grid)
{
    const LinkActions actions = addLinkMenu(this, m_menu, grid);
    m_create = actions.create;
    m_change = actions.change;
    m_delete = actions.remove;
    connect(m_create, &QAction::triggered, this, &DocumentEditor::createLink);
    connect(m_change, &QAction::triggered, this, &DocumentEditor::changeLink);
    connect(m_delete, &QAction::triggered, this, &DocumentEditor::deleteLink);
}

void DocumentEditor::connectButtons()
{
    connect(m_save, &QPushButton::clicked, this, &DocumentEditor::saveAndClose);
    connect(m_cancel, &QPushButton::clicked, this, &DocumentEditor::cancel);
    connect(m_events, &QPushButton::clicked, this, &DocumentEditor::showEvents);
}

int DocumentEditor::exec()
{
    m_closing = false;
    setWindowTitle(caption(m_mode == Mode::New));
    fill();
    // Comes after fill(), so that selectAll covers the loaded text. The input named by
    // m_firstField must have been added to m_inputs before, as the pointer is not checked.
    m_inputs.value(m_firstField)->setFocus();
    m_inputs.value(m_firstField)->selectAll();
    return QDialog::exec();
}

void DocumentEditor::saveAndClose()
{
    // After a failed save the window stays open with its mode unchanged, and a later cancel still
    // drops the document.
    if (!saveDocument())
        return;
    closeSaved(this, m_mode, m_closing);
}

void DocumentEditor::cancel()
{
    reject();
}

void DocumentEditor::done(int result)
{
    // Saving, "Відмінити", Esc and the window's close button all arrive here, which makes it the
    // one place where an unsaved document is dropped.
    closeUnsaved(m_mode, m_closing, [this] { dropDocument(); });
    QDialog::done(result);
}

void DocumentEditor::keyPressEvent(QKeyEvent *event)
{
    if (!editorKey(this, event, m_helpTopic, [this] { saveAndClose(); }))
        QDialog::keyPressEvent(event);
}

void DocumentEditor::showEvents()
{
    // The qualified name is needed because this method hides the free function of the same name.
    DocumentEditorParts::showEvents(m_session, this, m_auditKind);
}

ListWindow *DocumentEditor::choosePerson(QComboBox *typeUser, const QVariant &storedKind, bool *firm)
{
    // An entry without data leaves the choice to the stored kind, and a null stored kind counts as
    // 0, which means people. Kind 2 opens the people, kind 3 the firms. `firm` is set even when
    // nothing is chosen, so it must not be null.
    const int kind = typeUser->currentData().isNull() ? storedKind.toInt() : typeUser->currentData().toInt();
    *firm = kind > 2;
    return chooseFromList(m_session, *firm ? QStringLiteral("TListFirm") : QStringLiteral("TListPeople"), this);
}
