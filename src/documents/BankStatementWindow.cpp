/*
 * Runs the dialog that turns a bank statement file into payment orders. A file is opened, told
 * apart by its first bytes, and read into m_statement; a spreadsheet goes through the clerk's
 * column mapping first and is read again after each change of it. Matching then fills m_proposals,
 * which runs parallel to the credits and to the table rows, so the same index serves all three.
 * Ticks and typed invoice numbers alter the table and the proposals, and the import passes the
 * ticked invoice keys on in that order. Matching and import both pump events through progressStep,
 * with m_running and m_cancelled carrying a cancel back to them.
 */
#include "documents/BankStatementWindow.h"
#include "documents/SheetGrid.h"

#include "app/Prompter.h"
#include "app/Rights.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Views.h"
#include "documents/InvoiceImport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace BankStatement;

namespace {

// Limits only the preview grid; the credits are read from the whole of m_sheet.
constexpr int kShownRows = 8;

// Formats for display only, with a decimal comma and two places, so 1234.5 ends in ",50". Sums are
// added up from the credits' doubles, never from this text.
QString money(double value)
{
    return QLocale(QLocale::Ukrainian, QLocale::Ukraine).toString(value, 'f', 2);
}

} // namespace

// Builds the widgets first and connects them afterwards, then shows the summary of the still empty
// statement. The sheet controls stay hidden until openFile has read a spreadsheet.
TImportStatement::TImportStatement(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setWindowTitle(tr("Імпорт банківської виписки"));
    setObjectName(QStringLiteral("TImportStatement"));
    resize(1260, 760);

    m_file = new QLineEdit(this);
    m_file->setPlaceholderText(tr("Введіть шлях до файлу виписки або натисніть Enter, щоб його обрати"));
    m_browse = new QToolButton(this);
    m_browse->setText(QStringLiteral("..."));
    m_browse->setToolTip(tr("Обрати файл"));
    m_headerRows = new QSpinBox(this);
    // Zero is allowed for a sheet whose first row is already data.
    m_headerRows->setRange(0, 20);

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(tr("Файл"), this), 0, 0);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_browse);
    top->addLayout(fileRow, 0, 1);

    m_mappingLabel = new QLabel(tr("Перші рядки таблиці; над кожним стовпцем оберіть поле, яке він містить "
                                   "(запам'ятовується для виписок цього банку):"),
                                this);
    m_sheetGrid = new QTableWidget(this);
    m_sheetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheetGrid->setMaximumHeight(220);
    auto *headerRow = new QHBoxLayout;
    headerRow->addWidget(m_mappingLabel, 1);
    m_headerLabel = new QLabel(tr("Рядків заголовка"), this);
    headerRow->addWidget(m_headerLabel);
    headerRow->addWidget(m_headerRows);

    m_credits = new QTableWidget(this);
    m_credits->setColumnCount(ColumnCount);
    m_credits->setHorizontalHeaderLabels({tr("Імп."), tr("Дата"), tr("Сума"), tr("Платник"), tr("Код"),
                                          tr("Призначення платежу"), tr("Рахунок №"), tr("Замовник рахунку"),
                                          tr("Сума рахунку"), tr("Як знайдено")});
    m_credits->verticalHeader()->setDefaultSectionSize(m_credits->fontMetrics().height() + 8);
    m_credits->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_credits->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    m_credits->horizontalHeader()->setStretchLastSection(true);

    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_import = new QPushButton(tr("Імпортувати"), this);
    m_cancel = new QPushButton(tr("Відмінити"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
    // another field would then click one of them. Enter has its own meaning here: it opens the
    // file or ends the edit of a cell.
    m_import->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_import);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(headerRow);
    layout->addWidget(m_sheetGrid);
    layout->addWidget(new QLabel(tr("Надходження виписки: позначте ті, що імпортувати; номер рахунку можна змінити "
                                    "(F2 або подвійне клацання):"),
                                 this));
    layout->addWidget(m_credits, 1);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
    for (QWidget *w : {static_cast<QWidget *>(m_mappingLabel), static_cast<QWidget *>(m_sheetGrid),
                       static_cast<QWidget *>(m_headerRows), static_cast<QWidget *>(m_headerLabel)})
        w->setVisible(false);

    connect(m_browse, &QToolButton::clicked, this, &TImportStatement::chooseFile);
    // The number of header rows matters to a spreadsheet alone; a camt.053 statement has no grid
    // to read again.
    connect(m_headerRows, &QSpinBox::valueChanged, this, [this] {
        if (m_isSheet)
            readSheet();
    });
    // The signal fires for changes made by code as well as by the clerk, which is why everything
    // that writes to the table raises m_filling.
    connect(m_credits, &QTableWidget::itemChanged, this, &TImportStatement::creditChanged);
    connect(m_import, &QPushButton::clicked, this, &TImportStatement::importCredits);
    // Goes to the overridden reject, so the same button stops a running job or, when nothing runs,
    // closes the dialog.
    connect(m_cancel, &QPushButton::clicked, this, &TImportStatement::reject);
    showSummary();
}

// The field choosers sit in row 0 of the grid. The result is null for a column the grid does not
// have or a cell without a combo box, so callers check it.
QComboBox *TImportStatement::columnBox(int column) const
{
    return qobject_cast<QComboBox *>(m_sheetGrid->cellWidget(0, column));
}

void TImportStatement::chooseFile()
{
    const QString file = Prompter::current().openFileName(
        this, tr("Імпорт банківської виписки"),
        tr("Виписки (*.xml *.csv *.xlsx *.xls *.ods);;Усі файли (*)"), QStringLiteral("xml"),
        m_session.settings().pathWorkFiles());
    if (!file.isEmpty())
        openFile(file);
}

// Returns false when the file cannot be opened or read, after telling the clerk why. On success
// the credits are already matched and shown, except for a sheet whose mapping is still incomplete:
// that also counts as opened.
bool TImportStatement::openFile(const QString &path)
{
    Prompter &prompter = Prompter::current();
    QByteArray head;
    {
        // The inner block closes the file before the readers open it again by its path. The first
        // 64 bytes serve only to choose the reader.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            prompter.message(this, Prompter::Kind::Error, tr("Не вдалося відкрити файл %1.").arg(path));
            return false;
        }
        head = f.read(64);
    }
    // The absolute path is kept in m_opened too, so that keyPressEvent can tell an untouched field
    // from a newly typed path.
    m_file->setText(QFileInfo(path).absoluteFilePath());
    m_opened = m_file->text();
    // Clears what the previous file left, so an error below is shown with an empty table and not
    // beside old credits.
    m_statement = Statement{};
    m_proposals.clear();
    if (isXml(head)) {
        m_isSheet = false;
        m_sheet = SheetReaders::Sheet{};
        m_statement = readCamtFile(path);
    } else {
        const SheetReaders::Result r = SheetReaders::readFile(path);
        if (!r.ok()) {
            m_statement.error = r.error;
        } else {
            m_isSheet = true;
            m_sheet = r.sheet;
        }
    }
    for (QWidget *w : {static_cast<QWidget *>(m_mappingLabel), static_cast<QWidget *>(m_sheetGrid),
                       static_cast<QWidget *>(m_headerRows), static_cast<QWidget *>(m_headerLabel)})
        w->setVisible(m_isSheet && m_statement.ok());
    if (!m_statement.ok()) {
        // With no credits and no proposals this empties the table and puts the error into the
        // summary.
        showCredits();
        prompter.message(this, Prompter::Kind::Error, m_statement.error);
        return false;
    }
    if (m_isSheet) {
        const Mapping m = rememberedMapping(m_sheet);
        // The grid must be built before the mapping is applied, as the combo boxes set below are
        // created with it.
        showSheet();
        // A combo box index is a position in allColumns(), the order showSheet fills the choices
        // in; mapping() turns it back the same way. Columns of the mapping beyond the grid have no
        // box and are passed over.
        for (int c = 0; c < m.columns.size(); ++c)
            if (QComboBox *box = columnBox(c)) {
                const QSignalBlocker block(box);
                box->setCurrentIndex(int(allColumns().indexOf(m.columns.at(c))));
            }
        {
            // Unblocked, the new value would start a reading of its own through the connected
            // lambda, followed by the one below.
            const QSignalBlocker block(m_headerRows);
            m_headerRows->setValue(m.headerRows);
        }
        // What the mapping lacks shows under the grid until it is chosen.
        readSheet();
        return true;
    }
    matchCredits();
    return true;
}

void TImportStatement::showSheet()
{
    QStringList choices;
    for (Column f : allColumns())
        choices << columnTitle(f);
    SheetGrid::show(m_sheetGrid, m_sheet, kShownRows, choices, 300, [this] { readSheet(); });
}

// Reads the mapping back from the controls, one entry per grid column, so the choosers are its
// only store while the dialog is open. If columns 2 and 5 are both set to the date, column 2 keeps
// it and column 5 becomes None.
Mapping TImportStatement::mapping() const
{
    Mapping m;
    m.headerRows = m_headerRows->value();
    const QList<Column> columns = allColumns();
    for (int c = 0; c < m_sheetGrid->columnCount(); ++c) {
        const QComboBox *box = columnBox(c);
        Column f = box ? columns.value(box->currentIndex(), Column::None) : Column::None;
        // A field chosen for two columns: the first one counts.
        if (m.columns.contains(f))
            f = Column::None;
        m.columns << f;
    }
    return m;
}

// Works from the sheet in memory, not from the file. The proposals are made anew, so ticks and
// invoice numbers changed by the clerk are lost when the mapping changes.
void TImportStatement::readSheet()
{
    // The namespace must be named: inside the class a bare readSheet means this method, which
    // takes no arguments.
    m_statement = BankStatement::readSheet(m_sheet, mapping());
    m_proposals.clear();
    if (!m_statement.ok()) {
        showCredits();
        return;
    }
    matchCredits();
}

// Handed to match() and run() as their progress callback. Pumping events keeps the window alive
// and lets a click on the cancel button reach reject(), which sets m_cancelled; the false returned
// then tells the job to stop.
bool TImportStatement::progressStep(int done, int total)
{
    m_progress->setRange(0, total);
    m_progress->setValue(done);
    QCoreApplication::processEvents();
    return !m_cancelled;
}

// Matches the credits of m_statement and redraws the table whatever the result. After a database
// error the proposals are empty while the credits remain, and showCredits then shows no rows.
void TImportStatement::matchCredits()
{
    m_running = true;
    m_cancelled = false;
    // Events are processed during matching, so an enabled button could start an import on
    // proposals that are not ready.
    m_import->setEnabled(false);
    try {
        m_proposals = match(m_session.views(), m_statement, [this](int d, int t) { return progressStep(d, t); });
    } catch (const DbError &) {
        m_proposals.clear();
        Prompter::current().message(this, Prompter::Kind::Error,
                                    tr("Не вдалося знайти рахунки надходжень: сервер бази даних не виконав запит."));
    }
    // A cancelled match returns no proposals; dropping the credits as well keeps the two lists the
    // same length.
    if (m_cancelled)
        m_statement.credits.clear();
    m_running = false;
    m_import->setEnabled(true);
    m_progress->setValue(0);
    showCredits();
}

// Rebuilds the whole table from m_statement and m_proposals. Each row gets all its cells here,
// since showProposal and chosenInvoices use the items without a null check.
void TImportStatement::showCredits()
{
    m_filling = true;
    m_credits->setRowCount(0);
    // Rows are shown only when each credit has its proposal: 12 credits with 0 proposals give an
    // empty table.
    const int n = m_proposals.size() == m_statement.credits.size() ? int(m_statement.credits.size()) : 0;
    m_credits->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const Credit &c = m_statement.credits.at(r);
        // Makes a cell the clerk cannot edit. The invoice number is created without it, being the
        // one cell meant for typing.
        const auto fixed = [](const QString &text) {
            auto *item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        auto *take = fixed(QString());
        take->setFlags(take->flags() | Qt::ItemIsUserCheckable);
        m_credits->setItem(r, Take, take);
        m_credits->setItem(r, Date, fixed(c.date.toString(QStringLiteral("dd.MM.yyyy"))));
        auto *amount = fixed(money(c.amount));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_credits->setItem(r, Amount, amount);
        m_credits->setItem(r, Payer, fixed(c.payerName));
        m_credits->setItem(r, Code, fixed(c.payerCode));
        auto *purpose = fixed(c.purpose);
        purpose->setToolTip(c.purpose);
        m_credits->setItem(r, Purpose, purpose);
        m_credits->setItem(r, Invoice, new QTableWidgetItem);
        m_credits->setItem(r, Customer, fixed(QString()));
        auto *total = fixed(QString());
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_credits->setItem(r, Total, total);
        m_credits->setItem(r, How, fixed(QString()));
        showProposal(r);
    }
    m_credits->resizeColumnsToContents();
    // Long purposes would push the invoice columns out of view: a width of 450 is cut to 300, one
    // of 80 raised to 200. The tooltip holds the full text.
    m_credits->setColumnWidth(Purpose, std::clamp(m_credits->columnWidth(Purpose), 200, 300));
    m_credits->setColumnWidth(Payer, std::clamp(m_credits->columnWidth(Payer), 120, 200));
    m_credits->setColumnWidth(Customer, std::clamp(m_credits->columnWidth(Customer), 120, 200));
    m_credits->setColumnWidth(Invoice, std::max(m_credits->columnWidth(Invoice), 90));
    m_filling = false;
    showSummary();
}

// Redraws the cells of one row that depend on its proposal; the credit's own cells only change
// colour. It needs the row's items to exist and resets the tick, so a changed invoice is ticked
// again.
void TImportStatement::showProposal(int row)
{
    // The former value is restored at the end rather than set to false: called from showCredits,
    // this must leave the guard up for the rows still to come.
    const bool filling = m_filling;
    m_filling = true;
    const Proposal &p = m_proposals.at(row);
    // An already paid invoice still counts as found and is ticked; the note and the yellow tint
    // tell the clerk about it.
    const bool found = !p.invoice.id.isNull() && p.importable();
    QTableWidgetItem *take = m_credits->item(row, Take);
    take->setCheckState(found ? Qt::Checked : Qt::Unchecked);
    Qt::ItemFlags flags = take->flags();
    // Without an invoice, or for a line left out, the box is disabled, so the clerk cannot tick a
    // row that has nothing to link to.
    take->setFlags(p.importable() && !p.invoice.id.isNull() ? flags | Qt::ItemIsEnabled : flags & ~Qt::ItemIsEnabled);
    QTableWidgetItem *invoice = m_credits->item(row, Invoice);
    invoice->setText(p.invoice.id.isNull() ? QString() : p.invoice.number);
    invoice->setFlags(p.importable() ? invoice->flags() | Qt::ItemIsEditable : invoice->flags() & ~Qt::ItemIsEditable);
    m_credits->item(row, Customer)->setText(p.invoice.customer);
    m_credits->item(row, Total)->setText(p.invoice.id.isNull() ? QString() : money(p.invoice.total));
    QString how = howTitle(p.how);
    if (!p.invoice.id.isNull() && p.invoice.paid)
        how += tr(" (рахунок уже оплачено)");
    m_credits->item(row, How)->setText(how);
    // The first case that fits wins, so a line left out is grey even if its invoice is paid. Then
    // come no invoice, a paid invoice, and no tint for an ordinary match.
    const QColor tint = !p.importable() ? QColor(225, 225, 225)
        : p.invoice.id.isNull()         ? QColor(255, 224, 214)
        : p.invoice.paid                ? QColor(255, 244, 200)
                                        : QColor();
    for (int c = 0; c < ColumnCount; ++c)
        m_credits->item(row, c)->setBackground(tint.isValid() ? QBrush(tint) : QBrush());
    m_filling = filling;
}

// Handles the clerk's edits. A tick only changes the totals; an invoice number is looked up and
// replaces the row's proposal.
void TImportStatement::creditChanged(QTableWidgetItem *item)
{
    if (m_filling || !item || item->row() >= m_proposals.size())
        return;
    const int row = item->row();
    if (item->column() == Take) {
        showSummary();
        return;
    }
    if (item->column() != Invoice)
        return;
    Proposal &p = m_proposals[row];
    const QString typed = item->text().trimmed();
    // Leaving the editor with the same number keeps the proposal as it was, including how it was
    // found and the clerk's tick.
    if (typed == p.invoice.number && !p.invoice.id.isNull())
        return;
    if (typed.isEmpty()) {
        // An emptied cell takes the invoice away, and showProposal then unticks and disables the
        // row. The type is written with its namespace because Invoice alone is the table column
        // here.
        p.invoice = BankStatement::Invoice{};
        p.how = How::None;
    } else {
        BankStatement::Invoice found;
        try {
            found = invoiceByNumber(m_session.views(), typed);
        } catch (const DbError &) {
        }
        if (found.id.isNull()) {
            Prompter::current().message(this, Prompter::Kind::Error, tr("Рахунку з номером \"%1\" немає.").arg(typed));
        } else {
            p.invoice = found;
            p.how = How::Chosen;
        }
    }
    // Also runs after an unknown number: the proposal was not touched, so the cell goes back to
    // the number it had before.
    showProposal(row);
    showSummary();
}

// Gives one entry per row, null for a row not taken, as run() pairs invoices with credits by
// position. Three credits with the second unticked give the first key, null, the third key;
// leaving the null out would link the third invoice to the second credit.
QList<QVariant> TImportStatement::chosenInvoices() const
{
    QList<QVariant> out;
    for (int r = 0; r < m_proposals.size() && r < m_credits->rowCount(); ++r) {
        const Proposal &p = m_proposals.at(r);
        const bool taken = m_credits->item(r, Take)->checkState() == Qt::Checked && p.importable();
        out << (taken ? p.invoice.id : QVariant());
    }
    return out;
}

// Shows the reading error if there is one, otherwise the counts. Of 10 credits with 2 left out, 7
// with an invoice and one of those unticked, it reports 7 found, 2 imported before and 6 to
// import. Lines repeated within the file are counted with those imported before.
void TImportStatement::showSummary()
{
    if (!m_statement.ok()) {
        m_summary->setText(m_statement.error);
        return;
    }
    int found = 0, imported = 0;
    double sum = 0;
    const QList<QVariant> chosen = chosenInvoices();
    for (int r = 0; r < m_proposals.size(); ++r) {
        found += m_proposals.at(r).importable() && !m_proposals.at(r).invoice.id.isNull() ? 1 : 0;
        imported += m_proposals.at(r).importable() ? 0 : 1;
        // value() gives a null for an index past the end, so a row missing from the table adds
        // nothing to the sum.
        if (!chosen.value(r).isNull())
            sum += m_statement.credits.at(r).amount;
    }
    int taken = 0;
    for (const QVariant &v : chosen)
        taken += v.isNull() ? 0 : 1;
    m_summary->setText(tr("Надходжень: %1, з них з рахунком: %2, імпортованих раніше: %3; вихідних платежів "
                          "пропущено: %4, інших рядків: %5. До імпорту: %6 на суму %7 грн.")
                           .arg(m_proposals.size())
                           .arg(found)
                           .arg(imported)
                           .arg(m_statement.debits)
                           .arg(m_statement.others)
                           .arg(taken)
                           .arg(money(sum)));
}

// Checks the right, the statement and the ticks before asking, and writes nothing to the database
// until the clerk confirms. After a cancel or an error the dialog stays open with its rows
// unchanged, so the import can be tried again.
void TImportStatement::importCredits()
{
    Prompter &prompter = Prompter::current();
    if (!m_session.rights().fEditPayment) {
        prompter.message(this, Prompter::Kind::Error, tr("У вас немає права створювати платіжні доручення."));
        return;
    }
    if (!m_statement.ok() || m_proposals.isEmpty()) {
        prompter.message(this, Prompter::Kind::Error, m_statement.ok() ? tr("Оберіть файл виписки.") : m_statement.error);
        return;
    }
    const QList<QVariant> chosen = chosenInvoices();
    int taken = 0;
    for (const QVariant &v : chosen)
        taken += v.isNull() ? 0 : 1;
    if (taken == 0) {
        prompter.message(this, Prompter::Kind::Error, tr("Не позначено жодного надходження з рахунком."));
        return;
    }
    if (!prompter.message(this, Prompter::Kind::Confirmation,
                          tr("Створити платіжних доручень: %1 і зв'язати їх з рахунками?").arg(taken)))
        return;
    // Kept once the clerk has confirmed, and before the run, so the mapping is remembered even if
    // the import is then cancelled or fails.
    if (m_isSheet)
        rememberMapping(m_sheet, mapping());
    m_running = true;
    m_cancelled = false;
    m_import->setEnabled(false);
    const Outcome out = run(m_session.views(), &m_session.audit(), m_statement, chosen,
                            [this](int d, int t) { return progressStep(d, t); });
    m_running = false;
    m_import->setEnabled(true);
    m_progress->setValue(0);
    if (out.cancelled) {
        prompter.message(this, Prompter::Kind::Information, tr("Імпорт відмінено; нічого не записано."));
        return;
    }
    if (!out.error.isEmpty()) {
        prompter.message(this, Prompter::Kind::Error, out.error);
        return;
    }
    // The lists show what was made.
    try {
        // The payments are already committed here, so a failed refresh is passed over and the
        // clerk still gets the success message. Lists that are absent or closed are skipped.
        for (const char *name : {"QbPayment", "QbScore"})
            if (DataView *list = m_session.views().view(QString::fromLatin1(name)); list && list->isOpen())
                list->refresh();
        // Puts the payment list on the first order made, after the refresh that brings the new
        // rows in.
        if (DataView *list = m_session.views().view(QStringLiteral("QbPayment")); list && list->isOpen()
            && !out.payments.isEmpty())
            list->locate(QStringLiteral("ID_Payment"), out.payments.first());
    } catch (const DbError &) {
    }
    prompter.message(this, Prompter::Kind::Information, tr("Створено платіжних доручень: %1.").arg(out.made));
    accept();
}

// Enter in the file field opens a newly typed path; with an empty field or the path already open
// it brings up the file dialog instead. The event ends here and does not reach QDialog, which
// handles Enter for its default button.
void TImportStatement::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == m_file) {
        const QString typed = m_file->text().trimmed();
        if (typed.isEmpty() || typed == m_opened)
            chooseFile();
        else
            openFile(typed);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Esc and closing the window lead here too. While a job runs the request only sets the flag, and
// the dialog stays until the job sees it at its next progress step; a second request then closes
// it.
void TImportStatement::reject()
{
    if (m_running) {
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}
