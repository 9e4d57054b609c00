/*
 * Takes a spreadsheet from the choice of the file to the written invoices. openFile reads the
 * sheet into m_sheet, fills the grid and sets the field boxes from the remembered mapping;
 * checkRows turns the sheet and those boxes into m_plan. The problem list, the tinted cells, the
 * summary and the import all work from m_plan, so it is made again when a field or the number of
 * header rows changes, and once more just before importing. While run works, m_running turns
 * reject into a request to cancel, which the progress callback hands back as false.
 */
#include "documents/InvoiceImportWindow.h"
#include "documents/SheetGrid.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSet>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace InvoiceImport;

namespace {

// The rows of the sheet shown under the mapping.
constexpr int kShownRows = 30;

} // namespace

// The widgets are built before any signal is connected, so the ranges and start values set on the
// way reach no slot. The registrar's number is filled in after the connections and does run
// registrarTyped.
TImportScore::TImportScore(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setWindowTitle(tr("Імпорт рахунків та угод"));
    setObjectName(QStringLiteral("TImportScore"));
    resize(1000, 680);

    m_file = new QLineEdit(this);
    m_file->setPlaceholderText(tr("Введіть шлях до файлу або натисніть Enter, щоб його обрати"));
    auto *browse = m_browse = new QToolButton(this);
    browse->setText(tr("..."));
    browse->setToolTip(tr("Обрати файл"));
    m_registrar = new QLineEdit(this);
    m_registrar->setMaximumWidth(90);
    m_registrarName = new QLabel(this);
    m_headerRows = new QSpinBox(this);
    // QSpinBox clamps what setValue gives it later, so a mapping with more than 10 header rows
    // would be shown, and then checked, with 10.
    m_headerRows->setRange(0, 10);

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(tr("Файл"), this), 0, 0);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    top->addLayout(fileRow, 0, 1, 1, 3);
    top->addWidget(new QLabel(tr("Реєстратор №"), this), 1, 0);
    top->addWidget(m_registrar, 1, 1);
    top->addWidget(m_registrarName, 1, 2, 1, 2);
    top->addWidget(new QLabel(tr("Рядків заголовка"), this), 2, 0);
    top->addWidget(m_headerRows, 2, 1);
    top->setColumnStretch(2, 1);

    m_grid = new QTableWidget(this);
    // The plan is made from m_sheet and not from the cells, so text typed into the grid would have
    // no effect on the import.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);

    m_problems = new QListWidget(this);
    m_problems->setMaximumHeight(140);
    m_saveProblems = new QPushButton(tr("Зберегти перелік помилок"), this);
    m_saveProblems->setEnabled(false);
    m_onlyGood = new QCheckBox(tr("Імпортувати лише рахунки без помилок"), this);
    m_summary = new QLabel(this);
    m_progress = new QProgressBar(this);
    // A range of 0 to 1 at value 0 draws an empty bar; a range of 0 to 0 would make Qt show a busy
    // indicator.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_import = new QPushButton(tr("Імпортувати"), this);
    m_cancel = new QPushButton(tr("Відмінити"), this);
    m_import->setDefault(true);

    auto *problemsRow = new QHBoxLayout;
    problemsRow->addWidget(m_summary, 1);
    problemsRow->addWidget(m_onlyGood);
    problemsRow->addWidget(m_saveProblems);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(tr("Перші рядки файлу; над кожним стовпцем оберіть поле, яке він заповнює:"), this));
    layout->addWidget(m_grid, 1);
    layout->addWidget(new QLabel(tr("Помилки:"), this));
    layout->addWidget(m_problems);
    layout->addLayout(problemsRow);
    layout->addLayout(buttons);

    connect(browse, &QToolButton::clicked, this, &TImportScore::chooseFile);
    // A path typed and left (Tab, a click elsewhere) opens as Enter does;
    // the same path is not tried again until it changes.
    connect(m_file, &QLineEdit::editingFinished, this, [this] {
        // Enter also emits editingFinished, but with the focus still in the field; keyPressEvent
        // opens the file in that case, and the focus test keeps it from being opened twice.
        const QString typed = m_file->text().trimmed();
        if (m_file->hasFocus() || typed.isEmpty() || typed == m_opened || typed == m_tried)
            return;
        // Noted before the file is read, so a path that fails is remembered too and its error is
        // not shown at each leaving of the field.
        m_tried = typed;
        openFile(typed);
    });
    connect(m_registrar, &QLineEdit::textChanged, this, &TImportScore::registrarTyped);
    connect(m_headerRows, &QSpinBox::valueChanged, this, [this] {
        if (!m_sheet.rows.isEmpty())
            checkRows();
    });
    connect(m_saveProblems, &QPushButton::clicked, this, &TImportScore::saveProblems);
    connect(m_problems, &QListWidget::itemActivated, this, &TImportScore::showProblemCell);
    connect(m_import, &QPushButton::clicked, this, &TImportScore::importRows);
    connect(m_cancel, &QPushButton::clicked, this, &TImportScore::reject);

    // The default registrar is a convenience: when the database cannot give it, the field stays
    // empty and the dialog still opens.
    try {
        const QVariant last = lastRegistrar(m_session.views());
        if (last.toLongLong() > 0)
            m_registrar->setText(last.toString());
    } catch (const DbError &) {
    }
    // A number set above has already run this through textChanged; the direct call covers the
    // field that stayed empty.
    registrarTyped();
}

// The field boxes sit in row 0 of the grid, so sheet row 1 is grid row 1 and the row numbers of
// problems fit the grid without shifting. Null for a column that has no box.
QComboBox *TImportScore::fieldBox(int column) const
{
    return qobject_cast<QComboBox *>(m_grid->cellWidget(0, column));
}

// Text that is not a positive number leaves the name empty. A positive number without a firm, or
// one whose name could not be read, shows the "no such firm" text instead.
void TImportScore::registrarTyped()
{
    bool ok = false;
    const qlonglong key = m_registrar->text().trimmed().toLongLong(&ok);
    QString name;
    if (ok && key > 0) {
        try {
            name = firmName(m_session.views(), key);
        } catch (const DbError &) {
        }
        if (name.isEmpty())
            name = tr("немає фірми з таким номером");
    }
    m_registrarName->setText(name);
}

void TImportScore::chooseFile()
{
    const QString file = Prompter::current().openFileName(
        this, tr("Імпорт рахунків та угод"),
        tr("Таблиці (*.xlsx *.xls *.ods *.csv);;Усі файли (*)"), QStringLiteral("xlsx"),
        m_session.settings().pathWorkFiles());
    if (!file.isEmpty())
        openFile(file);
}

// False when the file cannot be read; the sheet, the grid and the plan of the file opened before
// then stay as they were.
bool TImportScore::openFile(const QString &path)
{
    const SheetReaders::Result r = SheetReaders::readFile(path);
    if (!r.ok()) {
        Prompter::current().message(this, Prompter::Kind::Error, r.error);
        return false;
    }
    // The field takes the absolute path and m_opened the very same text, so that later comparisons
    // of the typed path with m_opened recognise the open file even if it was first given as a
    // relative path.
    m_file->setText(QFileInfo(path).absoluteFilePath());
    m_opened = m_file->text();
    m_sheet = r.sheet;
    m_problemsFile.clear();
    const Mapping m = rememberedMapping(m_sheet);
    // The boxes must be there before the mapping can be set on them, so the grid is filled first.
    showSheet();
    for (int c = 0; c < m.columns.size(); ++c)
        if (QComboBox *box = fieldBox(c)) {
            // Without the blocker each box set here could start a check of a mapping that is only
            // half in place; the one check at the end sees the boxes and the header rows together.
            const QSignalBlocker block(box);
            box->setCurrentIndex(int(allFields().indexOf(m.columns.at(c))));
        }
    {
        const QSignalBlocker block(m_headerRows);
        m_headerRows->setValue(m.headerRows);
    }
    checkRows();
    return true;
}

// The choices follow the order of allFields(), so the index of a box is an index into that list;
// openFile and mapping() both rely on this.
void TImportScore::showSheet()
{
    QStringList choices;
    for (Field f : allFields())
        choices << fieldTitle(f);
    SheetGrid::show(m_grid, m_sheet, kShownRows, choices, 320, [this] { checkRows(); });
}

// Reads the mapping back from the boxes. A column without a box, or a box with nothing chosen
// (index -1), counts as None.
Mapping TImportScore::mapping() const
{
    Mapping m;
    m.headerRows = m_headerRows->value();
    const QList<Field> fields = allFields();
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const QComboBox *box = fieldBox(c);
        m.columns << (box ? fields.value(box->currentIndex(), Field::None) : Field::None);
    }
    return m;
}

void TImportScore::checkRows()
{
    m_problems->clear();
    try {
        m_plan = check(m_sheet, mapping(), m_session.views());
    } catch (const DbError &e) {
        // An empty plan makes importRows stop at its test for invoices, so a plan from an earlier
        // check cannot be imported after a failed one.
        m_plan = Plan();
        Prompter::current().message(this, Prompter::Kind::Error, e.message());
        return;
    }
    // A field chosen for two columns: the first one counts.
    const Mapping m = mapping();
    // Mapping::column gives the first column of a field. With Ikn, Area, Ikn chosen, column(Ikn)
    // is 0, so column 2 is reported: C repeats the field of A. These lines are warnings: they are
    // not in m_plan.problems and do not stop an import.
    for (int c = 0; c < m.columns.size(); ++c)
        if (m.columns.at(c) != Field::None && m.column(m.columns.at(c)) != c)
            m_problems->addItem(tr("Стовпець %1: поле \"%2\" вже обрано для стовпця %3; цей стовпець не імпортується")
                                    .arg(columnName(c), fieldTitle(m.columns.at(c)), columnName(m.column(m.columns.at(c)))));
    for (const Problem &p : m_plan.problems) {
        auto *item = new QListWidgetItem(problemLine(p), m_problems);
        // showProblemCell reads the cell back from these two roles. The warnings above carry
        // neither, so they read as row 0 and lead nowhere.
        item->setData(Qt::UserRole, p.row);
        item->setData(Qt::UserRole + 1, p.column);
    }
    markCells();
    m_saveProblems->setEnabled(!m_plan.problems.isEmpty());
    m_summary->setText(tr("Рахунків у файлі: %1, з них з помилками: %2").arg(m_plan.invoices.size()).arg(m_plan.badCount()));
}

// The header rows greyed, the cells (or rows) with a problem tinted.
void TImportScore::markCells()
{
    // Pairs of row and column, where column -1 stands for the whole row: {7, 2} tints cell C7, {7,
    // -1} tints all of row 7.
    QSet<std::pair<int, int>> bad;
    for (const Problem &p : m_plan.problems)
        bad.insert({p.row, p.column});
    const QColor header = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor problem(255, 214, 214);
    for (int r = 1; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (QTableWidgetItem *item = m_grid->item(r, c)) {
                // A default brush takes away the colour that an earlier check left, so the cells
                // need no separate clearing.
                item->setForeground(r <= m_headerRows->value() ? QBrush(header) : QBrush());
                item->setBackground(bad.contains({r, c}) || bad.contains({r, -1}) ? QBrush(problem) : QBrush());
            }
}

// A problem chosen in the list: its cell in the grid, when the grid shows it.
void TImportScore::showProblemCell(QListWidgetItem *item)
{
    const int row = item->data(Qt::UserRole).toInt();
    const int column = item->data(Qt::UserRole + 1).toInt();
    // Row 0 comes from a line without a cell, and a row past the end belongs to the part of the
    // sheet that the grid does not show.
    if (row <= 0 || row >= m_grid->rowCount())
        return;
    // A problem of a whole row has column -1 and selects the first cell of the row.
    m_grid->setCurrentCell(row, std::max(column, 0));
    m_grid->scrollToItem(m_grid->item(row, std::max(column, 0)));
    m_grid->setFocus();
}

void TImportScore::keyPressEvent(QKeyEvent *event)
{
    // Enter in the file field opens the typed file, or asks for one.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == m_file) {
        const QString typed = m_file->text().trimmed();
        // With the open file's own path in the field, Enter asks for another file instead of
        // reading the same one again.
        if (typed.isEmpty() || typed == m_opened)
            chooseFile();
        else
            openFile(typed);
        // The event stops here; passed on to QDialog, Enter would press the default button and
        // start the import.
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImportScore::saveProblems()
{
    // Offered beside the spreadsheet, under its name; the person chooses.
    const QFileInfo source(m_file->text());
    // For example, "list.may.xlsx" offers "list.may - помилки.txt" in the same folder:
    // completeBaseName cuts only the last suffix.
    const QString offered = source.absolutePath() + u'/' + source.completeBaseName() + tr(" - помилки") + QStringLiteral(".txt");
    const QString path = Prompter::current().saveFileName(this, tr("Зберегти перелік помилок"),
                                                          tr("Текстові файли (*.txt);;Усі файли (*)"),
                                                          QStringLiteral("txt"), offered);
    if (path.isEmpty())
        return;
    // The namespace is written out because the member function of the same name hides the free
    // function here.
    if (!InvoiceImport::saveProblems(path, m_plan.problems)) {
        Prompter::current().message(
            this, Prompter::Kind::Error,
            tr("Не вдалося записати перелік помилок у файл %1. Перевірте, що тека існує і в неї можна писати, а файл "
               "не відкритий іншою програмою, і оберіть інше місце.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_problemsFile = path;
    Prompter::current().message(this, Prompter::Kind::Information,
                                tr("Перелік помилок збережено у файлі %1.").arg(QDir::toNativeSeparators(path)));
}

// Each test ends with its own message and nothing written: a sheet, a known registrar, invoices in
// the plan, problems allowed or absent, and something left to import. Only then comes the question
// and the import itself.
void TImportScore::importRows()
{
    Prompter &prompter = Prompter::current();
    if (m_sheet.rows.isEmpty()) {
        prompter.message(this, Prompter::Kind::Error, tr("Оберіть файл для імпорту."));
        return;
    }
    bool ok = false;
    const qlonglong registrar = m_registrar->text().trimmed().toLongLong(&ok);
    if (!ok || registrar <= 0 || firmName(m_session.views(), registrar).isEmpty()) {
        prompter.message(this, Prompter::Kind::Error,
                         tr("Вкажіть реєстратора: номер фірми з бази юридичних осіб (\"%1\" не знайдено).")
                             .arg(m_registrar->text().trimmed()));
        return;
    }
    // Checked again because the check also compares with the invoices already in the database,
    // which can have changed since the file was opened.
    checkRows();
    if (m_plan.invoices.isEmpty()) {
        prompter.message(this, Prompter::Kind::Error, tr("У файлі немає рахунків для імпорту: перевірте поля стовпців."));
        return;
    }
    if (m_plan.badCount() > 0 && !m_onlyGood->isChecked()) {
        prompter.message(this, Prompter::Kind::Error,
                         tr("У файлі є помилки: %1 (у %2 рахунках). Виправте файл або позначте \"%3\"; нічого не "
                             "імпортовано.")
                             .arg(m_plan.problems.size())
                             .arg(m_plan.badCount())
                             .arg(m_onlyGood->text()));
        return;
    }
    if (m_plan.goodCount() == 0) {
        prompter.message(this, Prompter::Kind::Error, tr("У файлі немає рахунків без помилок; нічого не імпортовано."));
        return;
    }
    if (!prompter.message(this, Prompter::Kind::Confirmation,
                          tr("Імпортувати рахунків: %1 під реєстратором %2?")
                              .arg(m_plan.goodCount())
                              .arg(m_registrarName->text())))
        return;
    // Kept once the user has confirmed and before the import runs, so a cancelled or failed import
    // still remembers the columns.
    rememberMapping(m_sheet, mapping());

    // Both flags are set before run, because the callback processes events and a press of the
    // cancel button can reach reject from then on.
    m_running = true;
    m_cancelled = false;
    // The same event processing would otherwise let a second import start inside the first.
    m_import->setEnabled(false);
    m_progress->setRange(0, m_plan.goodCount());
    m_progress->setValue(0);
    const Outcome out = run(m_session.views(), &m_session.audit(), m_plan, registrar, m_onlyGood->isChecked(),
                            [this](int done, int) {
                                m_progress->setValue(done);
                                // The cancel button is pressed between two invoices.
                                QCoreApplication::processEvents();
                                // reject sets the flag during processEvents just above, so a press
                                // takes effect at this very call.
                                return !m_cancelled;
                            });
    m_running = false;
    m_import->setEnabled(true);
    // Nothing written shows as nothing done; a whole import stays full.
    if (out.cancelled || !out.error.isEmpty())
        m_progress->setValue(0);
    else
        m_progress->setValue(m_progress->maximum());
    if (out.cancelled) {
        prompter.message(this, Prompter::Kind::Information, tr("Імпорт відмінено; нічого не записано."));
        return;
    }
    if (!out.error.isEmpty()) {
        prompter.message(this, Prompter::Kind::Error, out.error);
        return;
    }
    // The invoice list shows what was made.
    try {
        // The list may be absent or closed, and then there is nothing to refresh. A database error
        // here is passed over, since the invoices are already written and the final message still
        // holds.
        if (DataView *list = m_session.views().view(QStringLiteral("QbScore")); list && list->isOpen()) {
            list->refresh();
            if (!out.keys.isEmpty())
                list->locate(QStringLiteral("ID_Score"), out.keys.first());
        }
    } catch (const DbError &) {
    }
    prompter.message(this, Prompter::Kind::Information, tr("Імпортовано рахунків: %1.").arg(out.imported));
    accept();
}

// The cancel button, Escape and the closing of the window all arrive here. During an import the
// dialog must stay, because run is still on the stack and its callback uses this object;
// importRows reports the cancel when run returns.
void TImportScore::reject()
{
    if (m_running) {
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}
