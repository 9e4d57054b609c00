/*
 * Shows the overdue lists for a chosen day and term, and passes the same rows on to the report.
 * Each change of the day or the term runs refresh(), which replaces m_list, rebuilds the grid from
 * it and sets the totals and the print button. The grid also has heading rows, so m_rowOf is
 * rebuilt along with it to lead from a grid row back to its place in m_list. Printing and finding
 * an invoice work from m_list as last read, so they agree with what is on the screen.
 */
#include "reports/OverdueWindow.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Views.h"
#include "reports/Report.h"
#include "reports/ReportScript.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString money(double value)
{
    return QLocale(QLocale::Ukrainian, QLocale::Ukraine).toString(value, 'f', 2);
}

QString date(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

TOverdue::TOverdue(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setWindowTitle(tr("Прострочені рахунки та роботи"));
    setObjectName(QStringLiteral("TOverdue"));
    resize(1100, 700);

    m_day = new QDateEdit(QDate::currentDate(), this);
    m_day->setCalendarPopup(true);
    m_day->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_days = new QSpinBox(this);
    // The same range that paymentDays() and setPaymentDays() keep to, so the box can show any
    // stored term unaltered.
    m_days->setRange(0, 365);
    m_days->setValue(Overdue::paymentDays());
    m_days->setSuffix(tr(" дн."));
    m_print = new QPushButton(tr("Друк ..."), this);
    auto *close = new QPushButton(tr("Закрити"), this);
    // Push buttons in a dialog are auto-default, so Enter pressed in the grid could also press one
    // of them; here Enter is meant to open the row's invoice.
    m_print->setAutoDefault(false);
    close->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Станом на"), this));
    top->addWidget(m_day);
    top->addSpacing(20);
    top->addWidget(new QLabel(tr("Строк оплати рахунку від його дати"), this));
    top->addWidget(m_days);
    top->addStretch(1);

    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(ColumnCount);
    m_grid->setHorizontalHeaderLabels({tr("Рахунок №"), tr("Дата"), tr("Замовник"), tr("Сума"), tr("Оплачено"),
                                       tr("Дата оплати"), tr("Строк"), tr("Днів")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setSectionResizeMode(Customer, QHeaderView::Stretch);

    m_totals = new QLabel(this);
    m_totals->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_totals, 1);
    buttons->addWidget(m_print);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // Connected only after the starting values are set: filling the box does not write the setting
    // back, and the lists are read once, by the call at the end.
    connect(m_day, &QDateEdit::dateChanged, this, &TOverdue::refresh);
    connect(m_days, &QSpinBox::valueChanged, this, [this](int days) {
        // Stored at each change, without waiting for the window to close, so the term survives
        // even when the window is dismissed with Esc.
        Overdue::setPaymentDays(days);
        refresh();
    });
    connect(m_grid, &QTableWidget::cellActivated, this, [this](int row, int) { showInvoice(row); });
    connect(m_print, &QPushButton::clicked, this, &TOverdue::printReport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
}

void TOverdue::refresh()
{
    try {
        m_list = Overdue::read(m_session.views(), m_day->date(), m_days->value());
    } catch (const DbError &) {
        // An empty list replaces the old one, so rows of an earlier day do not stay under the new
        // day; the totals show zeros and printing is disabled.
        m_list = Overdue::List{};
        Prompter::current().message(this, Prompter::Kind::Error,
                                    tr("Не вдалося прочитати прострочені рахунки: сервер бази даних не виконав запит."));
    }
    m_grid->setRowCount(0);
    m_rowOf.clear();
    // Adds a bold row across all columns. It is enabled but not selectable, and its -1 in m_rowOf
    // keeps the two in step; each row inserted into the grid needs exactly one entry there.
    const auto heading = [this](const QString &text) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        auto *item = new QTableWidgetItem(text);
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(r, 0, item);
        m_grid->setSpan(r, 0, 1, ColumnCount);
        m_rowOf << -1;
    };
    // Neither kind has the value 0, so the first row always brings its heading. A heading appears
    // when the kind changes, which relies on read() returning the rows grouped by kind; a kind
    // without rows gets none.
    int shownKind = 0;
    for (int i = 0; i < m_list.rows.size(); ++i) {
        const Overdue::Row &row = m_list.rows.at(i);
        if (int(row.kind) != shownKind) {
            shownKind = int(row.kind);
            heading(row.kind == Overdue::Kind::Unpaid
                        ? tr("Неоплачені рахунки, строк оплати яких минув")
                        : tr("Оплачені рахунки, роботи за якими не здано в строк"));
        }
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        m_rowOf << i;
        // The texts stand in the order of the Column enum, which the loop below uses as the index
        // into them.
        const QStringList cells = {row.number, date(row.date), row.customer, money(row.total),
                                   row.paid > 0 ? money(row.paid) : QString(), date(row.paidOn), date(row.due),
                                   QString::number(row.days)};
        for (int c = 0; c < ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c == Total || c == Paid || c == Days)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->resizeColumnsToContents();
    // Each arg() call fills the lowest marks still left, so the calls must keep the order of %1 to
    // %5.
    m_totals->setText(tr("Неоплачених рахунків: %1 на суму %2 грн (борг %3 грн); оплачених з простроченими роботами: %4 "
                         "на суму %5 грн.")
                          .arg(m_list.unpaidCount)
                          .arg(money(m_list.unpaidTotal), money(m_list.unpaidRest))
                          .arg(m_list.worksCount)
                          .arg(money(m_list.worksTotal)));
    m_print->setEnabled(!m_list.rows.isEmpty());
}

void TOverdue::printReport()
{
    Report report;
    report.setViews(&m_session.views());
    if (!report.load(Overdue::TemplateFile))
        return;
    // The rows come from m_list, not from a new query, so the print matches the grid even if the
    // database has changed since.
    report.engine().setDataset(Overdue::Dataset, Overdue::source(m_list));
    report.preview(this);
}

void TOverdue::showInvoice(int row)
{
    // A heading gives -1, and so does a row number outside the list; neither has an invoice to
    // find.
    const int i = m_rowOf.value(row, -1);
    if (i < 0)
        return;
    DataView *list = m_session.views().view(QStringLiteral("QbScore"));
    try {
        // Moves the main window's list to the invoice and closes the dialog. A view that is absent
        // or closed, an invoice it does not hold, and a DbError all lead to the message below,
        // with the dialog left open.
        if (list && list->isOpen() && list->locate(QStringLiteral("ID_Score"), m_list.rows.at(i).id)) {
            accept();
            return;
        }
    } catch (const DbError &) {
    }
    Prompter::current().message(this, Prompter::Kind::Information,
                                tr("Рахунок %1 не показано у списку рахунків головного вікна (перевірте відбір списку).")
                                    .arg(m_list.rows.at(i).number));
}
