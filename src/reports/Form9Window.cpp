/*
 * Describes form 9 for StatFormWindow and adds what its paired amounts need. The row grid has a
 * few name columns followed by pairs of quantity and sum, and that layout ties together
 * definition(), heading(), the two-line header and the headings in the row editor: a change to the
 * columns or their order has to be made in each of them. Form9RowEditor also fills in blank codes
 * before a row is written. Printing picks one of two templates by VAT flag and reopens its own
 * query for it.
 */
#include "reports/Form9Window.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "reports/Form9.h"
#include "data/DbError.h"
#include "reports/FormEditors.h"
#include "reports/PrintCommands.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>

using namespace Reference;
using namespace FormEditors;

namespace {

// In the order First, Take, Pay, Last, which the loops in definition() and the row editor follow
// too. The macro only marks the texts for translation; they are translated where they are used,
// under the same context "Form9Window".
const char *const kHeadings[] = {QT_TRANSLATE_NOOP("Form9Window", "Аванси на початок"), QT_TRANSLATE_NOOP("Form9Window", "Надані послуги"), QT_TRANSLATE_NOOP("Form9Window", "Оплачені послуги"), QT_TRANSLATE_NOOP("Form9Window", "Аванси на кінець")};
// The columns before the amounts.
const int kNameColumns = 4;

// A header of two lines: the headings over the pairs of amount columns on
// the first, the columns' own titles on the second; a column without a
// heading has its title over both.
class GroupedHeader : public QHeaderView {
public:
    explicit GroupedHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

    // Twice the normal height, since paintSection() cuts a section into two equal halves: 24
    // pixels become 48, a line of 24 for the heading and one for the title.
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(size.height() * 2);
        return size;
    }

protected:
    // Qt paints one section at a time, so each column of a pair draws the whole shared heading at
    // the same place, clipped to its own section; the two parts join into one.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        const QString heading = Form9Window::heading(logicalIndex);
        if (heading.isEmpty()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        const int half = rect.height() / 2;
        QHeaderView::paintSection(painter, rect.adjusted(0, half, 0, 0), logicalIndex);
        // The heading spans its pair of columns.
        const int first = logicalIndex - (logicalIndex - kNameColumns) % 2;
        // Columns 6 and 7 both get first = 6, as (7 - 4) % 2 is 1 and (6 - 4) % 2 is 0, and so the
        // same span. Adding the two widths assumes the columns of a pair stand side by side.
        const int left = sectionViewportPosition(first);
        const int width = sectionSize(first) + sectionSize(first + 1);
        const QRect span(left, rect.top(), width, half);
        QStyleOptionHeader opt;
        // Comes before the assignments below because it fills the option for the header as a
        // whole, its rectangle included, and would overwrite them.
        initStyleOption(&opt);
        opt.rect = span;
        opt.section = first;
        opt.text = heading;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        painter->save();
        // Without the clip the heading would be painted over the neighbouring section as well. The
        // save and restore around it keep the clip from reaching the next section.
        painter->setClipRect(rect.intersected(span));
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
    }
};

} // namespace

// Columns 4 and 5 give pair 0, 10 and 11 give pair 3, and 12 gives 4, which is past the last
// heading. The test on the column itself is needed because division truncates towards zero: column
// 3 would also give pair 0.
QString Form9Window::heading(int column)
{
    const int pair = (column - kNameColumns) / 2;
    if (column < kNameColumns || pair > 3)
        return QString();
    return QCoreApplication::translate("Form9Window", kHeadings[pair]);
}

StatFormDefinition Form9Window::definition()
{
    StatFormDefinition s;
    s.className = QStringLiteral("TForm9");
    s.caption = tr("Звіт про кількість наданих послуг та оплачених рахунків");
    s.reportsView = QStringLiteral("QbScoreLst9");
    s.rowsView = QStringLiteral("TbScoreStat9");
    s.rowColumns = {
        {QStringLiteral("NamePrice"), tr("Найменування послуги"), 30},
        {QStringLiteral("NameCategory"), tr("Категорія"), 15},
        {QStringLiteral("NamePay"), tr("Особа"), 9},
        {QStringLiteral("NameTax"), tr("Сплата"), 8},
    };
    // Appends columns 4 to 11, quantity before sum. The four columns listed above have to match
    // kNameColumns, or the headings shift against the amounts.
    for (const char *pair : {"First", "Take", "Pay", "Last"}) {
        s.rowColumns.append({QStringLiteral("Kol_") + QLatin1String(pair), tr("Кількість"), 8});
        s.rowColumns.append({QStringLiteral("Sum_") + QLatin1String(pair), tr("Сума"), 10});
    }
    s.rowNameField = QStringLiteral("NamePrice");
    s.reportEditor = FormEditors::reportEditor(QStringLiteral("TNewScoreLst9"), QStringLiteral("QbScoreLst9"),
                                  QStringLiteral("ID_ScoreLst9"), tr("Створення звіту по формі 9a"),
                                  tr("Зміна звіту по формі 9"));

    EditorDefinition &r = s.rowEditor;
    r.className = QStringLiteral("TNewScoreStat9");
    r.captionNew = tr("Створення послуги");
    r.captionEdit = tr("Зміна послуги");
    r.view = s.rowsView;
    EditorField kind = typed(tr("Послуга"), QStringLiteral("ID_TypePrice"), Kind::Number);
    kind.number = false;
    kind.lookupView = QStringLiteral("TbTypePrice");
    kind.lookupKey = QStringLiteral("ID_TypePrice");
    kind.lookupText = QStringLiteral("Name");
    EditorField category = typed(tr("Категорія"), QStringLiteral("ID_TypeCategory"), Kind::Number);
    category.number = false;
    category.lookupView = QStringLiteral("TbTypeCategory");
    category.lookupKey = QStringLiteral("ID_TypeCategory");
    category.lookupText = QStringLiteral("Name");
    EditorField vat = typed(tr("Сплата ПДВ"), QStringLiteral("ID_TypeTax"), Kind::Number);
    vat.choices = {{tr("20% (з ПДВ)"), 0}, {tr("0% (без ПДВ)"), 1}};
    EditorField pay = typed(tr("Послуги надаються"), QStringLiteral("ID_TypePay"), Kind::Number);
    // The same codes that Form9::fillNewReport gives its rows: customer kinds 1 and 3, and VAT
    // flags 0 and 1 above.
    pay.choices = {{tr("для фізичних осіб"), 1}, {tr("для юридичних осіб"), 3}};
    r.fields = {shown(tr("Код звіту"), QStringLiteral("ID_ScoreLst9"), Kind::Number), kind, category, vat,
                pay};
    for (const char *pair : {"First", "Take", "Pay", "Last"}) {
        // Compares the text; == on the bare char pointers would compare addresses. Only the
        // closing advances pass true to field().
        const bool last = QLatin1String(pair) == QLatin1String("Last");
        r.fields << field(tr("Кількість"), QStringLiteral("Kol_") + QLatin1String(pair), Kind::Decimal, last)
                 << field(tr("Сума"), QStringLiteral("Sum_") + QLatin1String(pair), Kind::Money, last);
    }
    // Only the service kind is required; a blank category, customer kind or VAT flag is filled in
    // by Form9RowEditor::beforeWrite().
    r.checks = {{QStringLiteral("ID_TypePrice"), Check::NotBlank}};
    r.error = tr("Перед тим, як зберегти необхідно заповнити поля \"Послуга\" !");
    r.focusField = QStringLiteral("ID_TypePrice");

    s.fillNewReport = Form9::fillNewReport;
    s.calculate = Form9::calculate;
    return s;
}

Form9Window::Form9Window(Session &session, QWidget *parent) : StatFormWindow(session, definition(), parent)
{
    auto *header = new GroupedHeader(rowGrid());
    // The header holds the column widths, so it is replaced before they are set below; a later
    // replacement would lose them. A width of 8 with digits 7 pixels wide comes to 8 * 7 + 12 = 68
    // pixels.
    rowGrid()->setHorizontalHeader(header);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignCenter);
    const int charWidth = rowGrid()->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int i = 0; i < shape().rowColumns.size(); ++i)
        rowGrid()->setColumnWidth(i, shape().rowColumns.at(i).width * charWidth + 12);
    // The argument is the VAT flag, not a form number: 0 prints form 9, and 1 prints form 9.1.
    addTool(tr("Друк звіту (форма 9)"), [this] { printReport(0); });
    addTool(tr("Друк звіту (форма 9.1)"), [this] { printReport(1); });
}

Form9Window &Form9Window::of(Session &session, QWidget *mainWindow)
{
    auto *w = mainWindow->findChild<Form9Window *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new Form9Window(session, mainWindow);
    return *w;
}

// Puts Form9RowEditor in place of a plain EditWindow, for its headings and its default codes.
EditWindow *Form9Window::makeRowEditor()
{
    return new Form9RowEditor(session(), shape().rowEditor, this);
}

void Form9Window::printReport(int vatFlag)
{
    // The report query (fbScoreStat9) opens on the current report for the
    // preview and closes after it; each template prints the rows of its VAT
    // flag.
    QWidget *main = parentWidget() ? parentWidget() : this;
    DataView *rows = session().view(QStringLiteral("QbScoreStat9"));
    PrintCommands::of(session(), main)
        .printReport(vatFlag == 0 ? DocumentPrint::Form9File : DocumentPrint::Form91File, this,
                     [this, rows] {
                         try {
                             // Closed first so that open() runs the query anew for the current
                             // report. On a DbError the user gets the message here and the
                             // callback returns false.
                             rows->close();
                             rows->open();
                             return true;
                         } catch (const DbError &e) {
                             Prompter::current().message(this, Prompter::Kind::Error, e.message());
                             return false;
                         }
                     },
                     [rows] { rows->close(); });
}

Form9RowEditor::Form9RowEditor(Session &session, const EditorDefinition &definition, QWidget *parent)
    : EditWindow(session, definition, parent)
{
    // Each heading goes in above the quantity that starts its pair and pushes the later rows down,
    // so the position is looked up afresh every time. If Kol_First is in row 5, its heading takes
    // row 5 and Kol_First moves to 6. A line that is not in the form leaves the position at -1 and
    // gets no heading.
    for (int i = 0; i < 4; ++i) {
        const char *pair[] = {"Kol_First", "Kol_Take", "Kol_Pay", "Kol_Last"};
        QHBoxLayout *line = row(QString::fromLatin1(pair[i]));
        int at = -1;
        QFormLayout::ItemRole role;
        form()->getLayoutPosition(line, &at, &role);
        if (at < 0)
            continue;
        auto *heading = new QLabel(QStringLiteral("<b>%1</b>").arg(QCoreApplication::translate("Form9Window", kHeadings[i])), this);
        // Named by the untranslated text, so the object name stays the same in every language.
        heading->setObjectName(QString::fromUtf8(kHeadings[i]));
        form()->insertRow(at, heading);
    }
}

// Fills only null fields, so an entered 0 or a customer kind of 3 stays. A row left blank becomes
// category 0, natural persons, with VAT. It always returns true and so never refuses the write.
bool Form9RowEditor::beforeWrite()
{
    const struct {
        const char *field;
        int value;
    } defaults[] = {{"ID_TypeCategory", 0}, {"ID_TypePay", 1}, {"ID_TypeTax", 0}};
    for (const auto &d : defaults)
        if (view()->isNull(QString::fromLatin1(d.field)))
            view()->setValue(QString::fromLatin1(d.field), d.value);
    return true;
}
