/*
 * Edits a report template as text in a dialog, with trees of its bands, data fields and functions
 * on one side and a preview page on the other. Each edit restarts a timer, and when typing pauses
 * refresh loads the text into the report's own engine, rebuilds the band tree and lays out one
 * page. A template error goes to the label and colours its line, while the preview keeps the last
 * page that worked. Double clicks lead back to the text: a band moves the cursor, a field or
 * function is inserted. The file is written only by save and saveAs.
 */
#include "ReportEditor.h"

#include "base/Folders.h"

#include "Report.h"
#include "ReportLibrary.h"
#include "ReportPreview.h"
#include "app/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollArea>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tags, attributes, [fields] and comments in their colours.
class TemplateHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // Qt calls this for one block, here one line, at a time, so a comment is greyed only when it
    // opens and closes on the same line. Later calls of apply overwrite earlier colours, so their
    // order matters: in text="[Page]" the whole quoted part turns green and [Page] is then
    // recoloured as a field. The comment pattern comes last to grey everything inside it.
    void highlightBlock(const QString &text) override
    {
        static const QRegularExpression tag(QStringLiteral("</?[A-Za-z][\\w:-]*|/?>"));
        static const QRegularExpression attr(QStringLiteral("\\b[A-Za-z][\\w-]*(?==)"));
        static const QRegularExpression value(QStringLiteral("\"[^\"]*\""));
        static const QRegularExpression field(QStringLiteral("\\[[^\\[\\]]*\\]"));
        static const QRegularExpression comment(QStringLiteral("<!--.*-->"));
        auto apply = [&](const QRegularExpression &re, const QColor &c, bool bold = false) {
            QTextCharFormat f;
            f.setForeground(c);
            if (bold)
                f.setFontWeight(QFont::Bold);
            for (auto it = re.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), f);
            }
        };
        apply(tag, QColor(0, 0, 160), true);
        apply(attr, QColor(140, 0, 140));
        apply(value, QColor(0, 120, 0));
        apply(field, QColor(180, 60, 0), true);
        apply(comment, Qt::gray);
    }
};

// The strip of line numbers beside the text. It hands painting to ReportSourceEdit, because block
// positions come from protected members of QPlainTextEdit, which the editor can reach as a
// subclass.
class NumberArea : public QWidget {
public:
    explicit NumberArea(ReportSourceEdit *edit) : QWidget(edit), m_edit(edit) {}
    QSize sizeHint() const override { return QSize(m_edit->numberAreaWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *e) override { m_edit->paintNumbers(e); }

private:
    ReportSourceEdit *m_edit;
};

} // namespace

// ---- the source -----------------------------------------------------------------

ReportSourceEdit::ReportSourceEdit(QWidget *parent) : QPlainTextEdit(parent), m_numbers(new NumberArea(this))
{
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(10);
    setFont(f);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The document becomes the highlighter's parent and deletes it, so no pointer is kept.
    new TemplateHighlighter(document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(numberAreaWidth(), 0, 0, 0); });
    // dy is non-zero when the text was scrolled, and moving the strip's pixels by it keeps the
    // numbers beside their lines. Otherwise just the changed rows are redrawn.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &r, int dy) {
        if (dy)
            m_numbers->scroll(0, dy);
        else
            m_numbers->update(0, r.y(), m_numbers->width(), r.height());
    });
    setViewportMargins(numberAreaWidth(), 0, 0, 0);
}

int ReportSourceEdit::numberAreaWidth() const
{
    // Room for the digits of the last line number plus 12 pixels: with 250 lines and a digit 8
    // pixels wide, 12 + 8 * 3 = 36. The width grows at 10, 100 and so on, hence the
    // blockCountChanged connection.
    return 12 + fontMetrics().horizontalAdvance(u'9') * int(QString::number(std::max(1, blockCount())).size());
}

void ReportSourceEdit::resizeEvent(QResizeEvent *e)
{
    QPlainTextEdit::resizeEvent(e);
    const QRect cr = contentsRect();
    m_numbers->setGeometry(QRect(cr.left(), cr.top(), numberAreaWidth(), cr.height()));
}

void ReportSourceEdit::paintNumbers(QPaintEvent *event)
{
    QPainter p(m_numbers);
    p.fillRect(event->rect(), QColor(236, 236, 236));
    QTextBlock block = firstVisibleBlock();
    // Block positions are turned into viewport coordinates here; the loop then adds up heights and
    // stops below the area to repaint. Block numbers start at 0, the ones shown at 1.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int h = qRound(blockBoundingRect(block).height());
        p.setPen(Qt::darkGray);
        p.drawText(0, top, m_numbers->width() - 5, h, Qt::AlignRight, QString::number(block.blockNumber() + 1));
        block = block.next();
        top += h;
    }
}

// Colours the background of one line, counted from 1; 0 or less clears the mark.
// setExtraSelections replaces the whole list, so at most one line is marked.
void ReportSourceEdit::markLine(int line)
{
    QList<QTextEdit::ExtraSelection> marks;
    if (line > 0) {
        QTextEdit::ExtraSelection s;
        s.format.setBackground(QColor(255, 210, 210));
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        s.cursor = QTextCursor(document()->findBlockByNumber(line - 1));
        marks << s;
    }
    setExtraSelections(marks);
}

// ---- the window ------------------------------------------------------------------

QString ReportEditor::emptyTemplate()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<report paper=\"A4\" orientation=\"portrait\" margins=\"10,10,10,10\" font=\"Liberation Sans\" size=\"10\">\n"
        "  <title>\n"
        "    <html><h2>Заголовок</h2></html>\n"
        "  </title>\n"
        "  <pageFooter><c align=\"right\">Сторінка [Page] з [TotalPages]</c></pageFooter>\n"
        "</report>\n");
}

// A report without a file name counts as new: m_path stays empty and save will ask for a name. The
// order of steps matters: the text is set before textChanged is connected, so filling it does not
// start the timer, and refresh runs last because it uses the timer, the band tree, the preview and
// the error label.
ReportEditor::ReportEditor(Report &report, QWidget *parent)
    : QDialog(parent), m_report(report), m_path(report.fileName().isEmpty() ? QString() : report.path())
{
    setWindowTitle(tr("Шаблон звіту — %1").arg(m_path.isEmpty() ? tr("новий") : QFileInfo(m_path).fileName()));
    resize(1200, 800);
    m_source = new ReportSourceEdit(this);
    QString text;
    QFile f(m_path);
    // Reads at most 16 MiB. When no text comes out of the file, the editor starts from
    // emptyTemplate.
    if (!m_path.isEmpty() && f.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(f.read(16 * 1024 * 1024));
    m_source->setPlainText(text.isEmpty() ? emptyTemplate() : text);

    m_bands = new QTreeWidget(this);
    m_bands->setHeaderLabel(tr("Смуги"));
    m_data = new QTreeWidget(this);
    m_data->setHeaderLabel(tr("Набори даних"));
    for (const QString &name : report.engine().datasetNames()) {
        auto *item = new QTreeWidgetItem(m_data, {name});
        // The user role holds what a double click inserts. A dataset carries its bare name, which
        // insertText ignores for lack of a bracket; a field Sum of dataset Lines carries
        // [Lines.Sum].
        item->setData(0, Qt::UserRole, name);
        if (report::ReportSource *src = report.engine().dataset(name))
            for (const QString &field : src->fieldNames()) {
                auto *fi = new QTreeWidgetItem(item, {field});
                fi->setData(0, Qt::UserRole, QStringLiteral("[%1.%2]").arg(name, field));
            }
    }
    m_functions = new QTreeWidget(this);
    m_functions->setHeaderLabel(tr("Функції"));
    auto *category = new QTreeWidgetItem(m_functions, {report::ReportLibrary::category()});
    const QStringList names = report::ReportLibrary::names();
    for (int i = 0; i < names.size(); ++i) {
        // declarations() is read by the index of names(), so the two lists must match entry for
        // entry.
        const QString decl = report::ReportLibrary::declarations().at(i);
        auto *item = new QTreeWidgetItem(category, {names.at(i)});
        item->setToolTip(0, decl);
        item->setData(0, Qt::UserRole, QStringLiteral("[%1()]").arg(names.at(i)));
    }
    category->setExpanded(true);
    for (QTreeWidget *t : {m_data, m_functions})
        connect(t, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *i) { insertText(i); });
    connect(m_bands, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *i) {
        const int line = i->data(0, Qt::UserRole).toInt();
        if (line > 0) {
            m_source->setTextCursor(QTextCursor(m_source->document()->findBlockByNumber(line - 1)));
            m_source->setFocus();
        }
    });

    auto *tabs = new QTabWidget(this);
    tabs->addTab(m_bands, tr("Смуги"));
    tabs->addTab(m_data, tr("Дані"));
    tabs->addTab(m_functions, tr("Функції"));

    m_preview = new ReportPageView(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_preview);
    scroll->setBackgroundRole(QPalette::Dark);
    m_error = new QLabel(this);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #a00000"));

    auto *split = new QSplitter(this);
    split->addWidget(tabs);
    split->addWidget(m_source);
    split->addWidget(scroll);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 2);

    auto *saveButton = new QPushButton(tr("Зберегти"), this);
    auto *saveAsButton = new QPushButton(tr("Зберегти як…"), this);
    auto *closeButton = new QPushButton(tr("Закрити"), this);
    connect(saveButton, &QPushButton::clicked, this, &ReportEditor::save);
    connect(saveAsButton, &QPushButton::clicked, this, &ReportEditor::saveAs);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_error, 1);
    buttons->addWidget(saveButton);
    buttons->addWidget(saveAsButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    m_timer = new QTimer(this);
    // Single shot and restarted by each change, so refresh runs 600 ms after the last edit and not
    // after each key.
    m_timer->setSingleShot(true);
    m_timer->setInterval(600);
    connect(m_timer, &QTimer::timeout, this, &ReportEditor::refresh);
    connect(m_source, &QPlainTextEdit::textChanged, m_timer, qOverload<>(&QTimer::start));
    refresh();
}

void ReportEditor::insertText(QTreeWidgetItem *item)
{
    const QString text = item->data(0, Qt::UserRole).toString();
    if (text.startsWith(u'['))
        m_source->insertPlainText(text);
}

void ReportEditor::refresh()
{
    m_timer->stop();
    ReportEngine &e = m_report.engine();
    const QString name = m_path.isEmpty() ? tr("новий шаблон") : QFileInfo(m_path).fileName();
    try {
        // This is the engine the Report prints from, so the edited text takes the place of the
        // loaded template there even before it is saved.
        e.loadXml(m_source->toPlainText().toUtf8(), name, QFileInfo(m_path).absolutePath());
        fillBands();
        // One page is enough here. The limit goes back to 0 both after success and after a
        // ReportError, or it would stay in force for later work of the shared engine.
        e.setPageLimit(1);
        auto pages = e.prepare();
        e.setPageLimit(0);
        m_preview->setPages(pages);
        m_preview->setScale(0.25);
        m_error->clear();
        m_errorLine = 0;
        m_source->markLine(0);
    } catch (const ReportError &err) {
        e.setPageLimit(0);
        m_error->setText(err.message());
        m_errorLine = err.line();
        m_source->markLine(err.line());
    }
}

// Rebuilds the tree from the engine's parsed template, so it must follow a loadXml that succeeded.
// Each item keeps its source line for the double click.
void ReportEditor::fillBands()
{
    m_bands->clear();
    const report::Template &t = m_report.engine().templ();
    auto add = [](QTreeWidgetItem *parent, QTreeWidget *tree, const QString &text, int line) {
        auto *i = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
        i->setData(0, Qt::UserRole, line);
        return i;
    };
    // Bands that are absent or carry no source line are skipped, as there would be nowhere to jump
    // to.
    auto band = [&](const std::shared_ptr<report::Band> &b, const QString &text, QTreeWidgetItem *parent) {
        if (b && b->line > 0)
            add(parent, m_bands, text, b->line);
    };
    band(t.title, tr("Заголовок звіту"), nullptr);
    band(t.pageHeader, tr("Заголовок сторінки"), nullptr);
    // A std::function because the lambda calls itself for nested details. For data with one group
    // and one detail, the children are the column header, the group with its own header and
    // footer, the row, the detail and the footer.
    std::function<void(const report::Data &, QTreeWidgetItem *)> data = [&](const report::Data &d, QTreeWidgetItem *parent) {
        QTreeWidgetItem *i = add(parent, m_bands, tr("Дані: %1").arg(d.dataset), d.line);
        band(d.columnHeader, tr("Заголовок колонок"), i);
        for (const report::Group &g : d.groups) {
            QTreeWidgetItem *gi = add(i, nullptr, tr("Група: %1").arg(g.key), g.line);
            band(g.header, tr("Заголовок групи"), gi);
            band(g.footer, tr("Підсумок групи"), gi);
        }
        band(d.row, tr("Рядок"), i);
        for (const report::Data &dd : d.details)
            data(dd, i);
        band(d.footer, tr("Підсумок"), i);
    };
    for (const report::Data &d : t.data)
        data(d, nullptr);
    band(t.summary, tr("Підсумок звіту"), nullptr);
    band(t.pageFooter, tr("Низ сторінки"), nullptr);
    m_bands->expandAll();
}

bool ReportEditor::writeTo(const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves the earlier template as it was. m_path and the title change only after that.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(m_source->toPlainText().toUtf8()) < 0 || !f.commit()) {
        Prompter::current().message(this, Messages::Kind::Error,
                                    tr("Шаблон «%1» не вдалося записати.").arg(path));
        return false;
    }
    m_path = path;
    setWindowTitle(tr("Шаблон звіту — %1").arg(QFileInfo(path).fileName()));
    return true;
}

bool ReportEditor::save()
{
    if (m_path.isEmpty())
        return saveAs();
    // An installed template is the installation's: the user's changed copy
    // goes to the user's own template folder under its name, and is the
    // one used from then on.
    const QString installed = QDir(Folders::installation()).filePath(QStringLiteral("Reports"));
    // Matches only files lying directly in the installed Reports folder. There a.fr3 is written to
    // Reports/a.fr3 under the data folder, replacing a copy already there.
    if (Folders::separate() && QFileInfo(m_path).absolutePath() == QFileInfo(installed).absoluteFilePath()) {
        const QString own = QDir(Folders::data()).filePath(QStringLiteral("Reports/") + QFileInfo(m_path).fileName());
        QDir().mkpath(QFileInfo(own).absolutePath());
        if (!writeTo(own))
            return false;
        m_path = own;
        return true;
    }
    return writeTo(m_path);
}

// Templates are .fr3 files of the template folder, where the print
// commands and the template dialogs look for them: a bare name goes there.
bool ReportEditor::saveAs()
{
    QString path = Report::askSaveFile(this, tr("Зберегти шаблон"), tr("Шаблон FastReport (*.fr3)"),
                                       m_report.reportsFolder());
    if (path.trimmed().isEmpty())
        return false;
    if (QFileInfo(path).isRelative())
        path = QDir(m_report.reportsFolder()).filePath(path);
    // Only a name with no suffix gets one: blank becomes blank.fr3, while blank.xml and blank.v2
    // are kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    // QSaveFile does not create folders, so the target's folder is made first; if that fails,
    // writeTo reports that the template could not be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeTo(path);
}
