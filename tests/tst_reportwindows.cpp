// The report object's printing and its printed signal, the preview window
// and the template editor, driven headless.

#include "Answers.h"
#include "reportfixtures.h"
#include "reports/PreparedReport.h"
#include "reports/Report.h"
#include "reports/ReportEditor.h"
#include "reports/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The literals here are UTF-8 and many are Cyrillic, so each is decoded as UTF-8 before it is
// compared or used as a file name.
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// A printer for the tests: it spools the job into a PDF file, as a PDF
// print queue does, and makes no copies itself.
class SpoolPrinter : public ReportPrintJob {
public:
    // `fail`: the printer refuses the job's second page.
    explicit SpoolPrinter(const QString &path, bool fail = false) : m_pdf(path, fail)
    {
        // The same 300 that resolution() answers: the device and the job have to state one scale.
        // Left alone, QPdfWriter would work at 1200 dpi.
        m_pdf.setResolution(300);
    }
    QPagedPaintDevice *device() override { return &m_pdf; }
    bool toFile() const override { return false; }
    // False says the device makes no copies, so the caller has to draw the pages again. That is
    // why two copies of an n-page report are expected as 2 * n pages in the spool file.
    bool setCopies(int) override { return false; }
    double resolution() const override { return 300; }

private:
    // The first page of a PDF exists as soon as painting begins and needs no newPage(). A writer
    // that refuses newPage() therefore takes page one and fails at page two, which gives the tests
    // a job broken part-way.
    class Writer : public QPdfWriter {
    public:
        Writer(const QString &path, bool fail) : QPdfWriter(path), m_fail(fail) {}
        bool newPage() override { return !m_fail && QPdfWriter::newPage(); }

    private:
        bool m_fail;
    };
    Writer m_pdf;
};

// Takes the number from the "Pages:" line that pdfinfo prints: mid(6) drops the six characters of
// the label, and trimming the padding leaves, say, "3". Without such a line, as when the tool did
// not run or could not read the file, the answer is -1, which matches no expected count.
int pdfPages(const QString &path)
{
    QProcess p;
    p.start(s("pdfinfo"), {path});
    p.waitForFinished();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &line : out.split(u'\n'))
        if (line.startsWith(s("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Call this before the code that opens the modal window. That call blocks in its own event loop,
// and the timer fires inside it 50 ms later. If no modal window is up by then, nothing is closed.
void closeModalSoon()
{
    QTimer::singleShot(50, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
}

} // namespace

// Each slot builds its own Report and drives it without a user: questions and messages go to
// `answers`, the print and save dialogs are replaced by static hooks on Report, and modal windows
// are closed by timers started beforehand. Results are judged by the printed() signal count, the
// collected error texts and the page count of the PDF written.
class TestReportWindows : public QObject {
    Q_OBJECT
    Answers answers;
    // One folder for the whole run, not one per test: a file left by one slot is still there for
    // the next. Both printedSignal() and printStreamed() write export.pdf, the later one over the
    // earlier.
    QTemporaryDir dir;

    // The datasets belong to the engine and outlast a load(): printStreamed() loads the template a
    // second time without filling them again and expects the same pages.
    void loadInvoice(Report &r, int lines = 60)
    {
        invoiceData(r.engine(), lines);
        QVERIFY(r.load(invoiceTemplate()));
    }

private slots:
    // The hooks are static and the tests' lambdas capture locals by reference, so a hook left from
    // the test before would point at dead variables. Clearing `seen` lets each test count its
    // messages from zero. `answers.file` is not reset here; preview() clears it itself.
    void init()
    {
        Prompter::install(&answers);
        answers.seen.clear();
        Report::setPrintDialog({});
        Report::setSaveDialog({});
    }
    // Runs after a failed test too, so the prompter does not keep a pointer to `answers` between
    // tests.
    void cleanup() { Prompter::install(nullptr); }

    void loading()
    {
        Report r;
        r.setReportsFolder(dir.path());
        QVERIFY(r.load(s("Счёт.xml"))); // missing: an empty report, no message
        QVERIFY(answers.seen.isEmpty());
        QCOMPARE(r.fileName(), s("Счёт.xml"));
        QVERIFY(r.prepare());
        // A report with no bands still makes one page, not zero.
        QCOMPARE(r.pages()->count(), 1);
        QFile bad(dir.filePath(s("bad.xml")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("<report>\n<title><html>[1 +]</html></title></report>");
        bad.close();
        QVERIFY(r.load(s("bad.xml"))); // reads; the script fails when run
        // No closeModalSoon() here: the script error has to stop preview() before a window opens.
        QVERIFY(!r.preview(nullptr));
        QCOMPARE(answers.texts(Messages::Kind::Error).size(), 1);
        QVERIFY2(answers.texts(Messages::Kind::Error).first().startsWith(s("Шаблон «bad.xml», рядок 2:")),
                 qPrintable(answers.texts(Messages::Kind::Error).first()));
    }

    // printed() only for a whole job on a real printer after the dialog.
    void printedSignal()
    {
        Report r;
        loadInvoice(r);
        QSignalSpy printed(&r, &Report::printed);
        QVERIFY(r.prepare());
        const int pages = r.pages()->count();

        // Preview looked at and closed, export: nothing.
        closeModalSoon();
        // The closing timer was started just above, because preview() returns only when its window
        // is closed.
        QVERIFY(r.preview(nullptr));
        QVERIFY(r.exportPdf(dir.filePath(s("export.pdf"))));
        QCOMPARE(printed.count(), 0);

        // The dialog cancelled.
        Report::setPrintDialog([](Report &, QWidget *) { return std::unique_ptr<ReportPrintJob>(); });
        // A null job stands for Cancel: print() answers false, with no signal.
        QVERIFY(!r.print());
        QCOMPARE(printed.count(), 0);

        // Print to file through the dialog's QPrinter: printed like any job.
        QPrinter toFile(QPrinter::HighResolution);
        toFile.setOutputFormat(QPrinter::PdfFormat);
        toFile.setOutputFileName(dir.filePath(s("tofile.pdf")));
        Report::setPrintDialog([&](Report &, QWidget *) { return std::make_unique<PrinterJob>(toFile); });
        QVERIFY(r.print());
        QCOMPARE(printed.count(), 1);
        QCOMPARE(pdfPages(dir.filePath(s("tofile.pdf"))), pages);

        // A job to the (test) printer: exactly one signal; two copies drawn
        // twice where the printer makes none itself.
        const QString spool = dir.filePath(s("spool.pdf"));
        Report::setPrintDialog([&](Report &, QWidget *) { return std::make_unique<SpoolPrinter>(spool); });
        QVERIFY(r.print());
        QCOMPARE(printed.count(), 2);
        QCOMPARE(pdfPages(spool), pages);
        r.setCopies(2);
        QVERIFY(r.print());
        QCOMPARE(printed.count(), 3);
        QCOMPARE(pdfPages(spool), 2 * pages);
        // The number of copies stays with the report, so it is put back before the next jobs.
        r.setCopies(1);

        // A job that cannot start: no signal, a message.
        Report::setPrintDialog([&](Report &, QWidget *) { return std::make_unique<SpoolPrinter>(s("/nonexistent/x/spool.pdf")); });
        QVERIFY(!r.print());
        QCOMPARE(printed.count(), 3);
        QCOMPARE(answers.texts(Messages::Kind::Error).size(), 1);
        // Nor a print to a file that fails part-way (the second page).
        QPrinter unwritable(QPrinter::HighResolution);
        unwritable.setOutputFormat(QPrinter::PdfFormat);
        unwritable.setOutputFileName(s("/nonexistent/x/tofile.pdf"));
        Report::setPrintDialog([&](Report &, QWidget *) { return std::make_unique<PrinterJob>(unwritable); });
        QVERIFY(!r.print());
        const QString broken = dir.filePath(s("broken.pdf"));
        // The first page is accepted and the second refused, so the job starts and then breaks.
        Report::setPrintDialog([&](Report &, QWidget *) { return std::make_unique<SpoolPrinter>(broken, true); });
        QVERIFY(!r.print());
        QCOMPARE(printed.count(), 3);
        // One message for each of the three failed jobs: the spool path that cannot be opened, the
        // unwritable print to file, and the refused second page.
        QCOMPARE(answers.texts(Messages::Kind::Error).size(), 3);
    }

    // Without a preview the pages go to the printer as they are laid out:
    // the same job; copies drawn again; a template's error part-way says
    // the print was cut short and is not a print.
    void printStreamed()
    {
        Report r;
        loadInvoice(r);
        QVERIFY(r.prepare());
        const int pages = r.pages()->count();
        QVERIFY(pages >= 2);
        // Loading again drops the pages prepared for the count above. With none kept, printTo()
        // has to lay the report out while it prints, which is the path under test.
        QVERIFY(r.load(invoiceTemplate()));
        QVERIFY(!r.pages());
        QSignalSpy printed(&r, &Report::printed);
        const QString spool = dir.filePath(s("streamed.pdf"));
        {
            // The inner block destroys the job, and its PDF writer with it, before pdfPages()
            // reads the file.
            SpoolPrinter job(spool);
            QVERIFY(r.printTo(job));
        }
        // Still null: streamed pages are not kept in the report afterwards.
        QVERIFY(!r.pages());
        QCOMPARE(printed.count(), 1);
        QCOMPARE(pdfPages(spool), pages);
        r.setCopies(2);
        {
            SpoolPrinter job(spool);
            QVERIFY(r.printTo(job));
        }
        r.setCopies(1);
        QCOMPARE(printed.count(), 2);
        QCOMPARE(pdfPages(spool), 2 * pages);
        // the printer refuses the second page
        {
            SpoolPrinter job(dir.filePath(s("refused.pdf")), true);
            QVERIFY(!r.printTo(job));
        }
        QCOMPARE(printed.count(), 2);
        QCOMPARE(answers.texts(Messages::Kind::Error).size(), 1);
        QVERIFY(answers.texts(Messages::Kind::Error).last().contains(s("принтер повідомив про помилку")));
        // an error on a later page
        QFile bad(dir.filePath(s("late.xml")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("<report>\n<data dataset=\"fbScoreLnk\">\n<row><c>[fbScoreLnk.N &lt; 150 ? fbScoreLnk.Price_Name : Nothing.Here]</c></row>"
                  "</data></report>");
        bad.close();
        QVERIFY(r.load(bad.fileName()));
        // 200 lines, so that row 150 exists. It falls on page 3, and the message below says that
        // the pages before that one are already printed.
        invoiceData(r.engine(), 200);
        {
            SpoolPrinter job(dir.filePath(s("late.pdf")));
            QVERIFY(!r.printTo(job));
        }
        QCOMPARE(printed.count(), 2);
        QCOMPARE(answers.texts(Messages::Kind::Error).size(), 2);
        QVERIFY2(answers.texts(Messages::Kind::Error).last().startsWith(s("Друк «late.xml» перервано на сторінці 3, сторінки перед нею вже надруковано. Шаблон «late.xml», рядок 3:")),
                 qPrintable(answers.texts(Messages::Kind::Error).last()));
        // an error before the first page is done: no job, the error alone
        bad.open(QIODevice::WriteOnly);
        bad.write("<report>\n<title><html>[1 +]</html></title></report>");
        bad.close();
        QVERIFY(r.load(bad.fileName()));
        {
            SpoolPrinter job(dir.filePath(s("early.pdf")));
            QVERIFY(!r.printTo(job));
        }
        // Either no file or an empty one will do; what must not be there is a page.
        QVERIFY(!QFileInfo::exists(dir.filePath(s("early.pdf"))) || QFileInfo(dir.filePath(s("early.pdf"))).size() == 0);
        // The text begins with the template error itself, without the "Друк … перервано" part,
        // since no page had been printed.
        QVERIFY2(answers.texts(Messages::Kind::Error).last().startsWith(s("Шаблон «late.xml», рядок 2:")),
                 qPrintable(answers.texts(Messages::Kind::Error).last()));
        // a PDF export without a preview goes the same way
        invoiceData(r.engine(), 60);
        QVERIFY(r.load(invoiceTemplate()));
        QVERIFY(r.exportPdf(dir.filePath(s("export.pdf"))));
        QCOMPARE(pdfPages(dir.filePath(s("export.pdf"))), pages);
        QCOMPARE(printed.count(), 2);
    }

    void preview()
    {
        Report r;
        // 150 lines give at least three pages, which the checks on page index 2 rely on.
        loadInvoice(r, 150);
        QVERIFY(r.prepare());
        QSignalSpy printed(&r, &Report::printed);
        ReportPreview w(r);
        w.resize(1100, 800);
        w.show();
        const int pages = r.pages()->count();
        QVERIFY(pages >= 3);
        QCOMPARE(w.thumbnails()->model()->rowCount(), pages);
        // It opens at 100 %; the outline names every page; the commands.
        QCOMPARE(w.zoomBox()->currentText(), s("100%"));
        // At 100 % an inch of the report takes a logical inch of the screen: kDpi report units are
        // drawn over logicalDpiX() pixels.
        QVERIFY(qAbs(w.scale() - w.logicalDpiX() / report::kDpi) < 1e-9);
        QCOMPARE(w.outline()->topLevelItemCount(), pages);
        QVERIFY(w.outline()->topLevelItem(0)->text(0).startsWith(s("1. ")));
        for (const char *name : {"open", "save", "print", "export_pdf", "pageSetup", "edit"})
            QVERIFY2(w.findChild<QAction *>(s(name)), name);
        // Emitting the signal stands in for a mouse click. Pages count from 0, so item 2 is the
        // third page.
        emit w.outline()->itemClicked(w.outline()->topLevelItem(2), 0);
        QCOMPARE(w.currentPage(), 2);
        QVERIFY(!w.thumbnails()->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());
        // Navigation.
        w.goToPage(2);
        QCOMPARE(w.currentPage(), 2);
        QCOMPARE(w.thumbnails()->currentIndex().row(), 2);
        // A number past the end goes to the last page, index pages - 1.
        w.goToPage(99);
        QCOMPARE(w.currentPage(), pages - 1);
        // The other direction: choosing a thumbnail moves the view, where goToPage() moved the
        // thumbnail.
        w.thumbnails()->setCurrentIndex(w.thumbnails()->model()->index(1, 0));
        QCOMPARE(w.currentPage(), 1);
        // Zoom: whole page is smaller than fit width; percents scale.
        w.setZoom(ReportPreview::Zoom::FitWidth);
        const double fitWidth = w.scale();
        w.setZoom(ReportPreview::Zoom::FitPage);
        QVERIFY(w.scale() < fitWidth);
        w.zoomBox()->setCurrentIndex(w.zoomBox()->findText(s("200%")));
        const double twice = w.scale();
        w.zoomBox()->setCurrentIndex(w.zoomBox()->findText(s("100%")));
        QVERIFY(qAbs(twice - 2 * w.scale()) < 1e-9);
        // Find goes forward through the pages.
        w.goToPage(0);
        QVERIFY(w.find(s("ділянка 140")));
        QVERIFY(w.currentPage() > 0);
        QVERIFY(!w.find(s("немає такого тексту")));
        QCOMPARE(answers.texts(Messages::Kind::Information).size(), 1);
        // Export through the save question; Cancel writes nothing.
        QString answer;
        // `answer` is captured by reference, so the same hook first answers empty, which is
        // Cancel, and then the names set below.
        Report::setSaveDialog([&](QWidget *, const QString &, const QString &) { return answer; });
        QVERIFY(!w.exportAs(s("csv")));
        // A name without an extension: the export adds .csv.
        answer = dir.filePath(s("preview"));
        QVERIFY(w.exportAs(s("csv")));
        QVERIFY(QFile::exists(dir.filePath(s("preview.csv"))));
        answer = dir.filePath(s("preview.png"));
        QVERIFY(w.exportAs(s("png")));
        // PNG holds one picture a file, so the page number goes before the extension, counted from
        // 1. With 5 pages the last file is preview-5.png.
        QVERIFY(QFile::exists(dir.filePath(s("preview-%1.png").arg(pages))));
        // Copies and print from the preview.
        w.copiesBox()->setValue(3);
        QCOMPARE(r.copies(), 3);
        const QString spool = dir.filePath(s("preview-spool.pdf"));
        Report::setPrintDialog([&](Report &, QWidget *) { return std::make_unique<SpoolPrinter>(spool); });
        w.print();
        QCOMPARE(printed.count(), 1);
        QCOMPARE(pdfPages(spool), 3 * pages);
        // The prepared report saved and read back: the same pages; opened in
        // a preview of its own; a damaged file refused whole.
        Report::setSaveDialog([&](QWidget *, const QString &, const QString &) { return dir.filePath(s("prepared")); });
        QVERIFY(w.savePrepared());
        const QString prepared = dir.filePath(s("prepared.h2r"));
        QString error;
        const auto back = report::readPrepared(prepared, &error);
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->count(), pages);
        for (int i = 0; i < pages; ++i)
            QCOMPARE(back->plainText(i), r.pages()->plainText(i));
        QCOMPARE(back->pageSize, r.pages()->pageSize);
        // openPrepared() gets its path from `answers`, in place of the open-file question.
        answers.file = prepared;
        int shownPages = 0;
        // openPrepared() blocks in the preview it opens, so the look inside has to come from a
        // timer. If no preview appears, shownPages stays 0 and the comparison after the call
        // fails.
        QTimer::singleShot(50, [&] {
            if (auto *v = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
                shownPages = v->thumbnails()->model()->rowCount();
                QVERIFY(!v->findChild<QAction *>(s("edit"))->isEnabled());
                v->close();
            }
        });
        QVERIFY(w.openPrepared());
        QCOMPARE(shownPages, pages);
        QFile whole(prepared);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        whole.close();
        // Cut in half, cut to 20 bytes, not a report at all, and a whole file with four extra
        // bytes. The last one shows that the reader also has to check that nothing follows the
        // data.
        for (const QByteArray &bad : {bytes.left(bytes.size() / 2), bytes.left(20), QByteArray("not a report at all"),
                                      bytes + QByteArray("tail")}) {
            QFile damaged(dir.filePath(s("damaged.h2r")));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(bad);
            damaged.close();
            QVERIFY(!report::readPrepared(damaged.fileName(), &error));
            QVERIFY2(error.contains(s("не є підготовленим звітом")), qPrintable(error));
        }
        answers.file = dir.filePath(s("damaged.h2r"));
        // Counted just before the call, so the check is for exactly one new message, whatever came
        // earlier.
        const int errors = int(answers.texts(Messages::Kind::Error).size());
        QVERIFY(!w.openPrepared());
        QCOMPARE(answers.texts(Messages::Kind::Error).size(), errors + 1);
        answers.file.clear();

        // The page set-up prepares the report again: landscape, wider margins.
        QVERIFY(w.applyPageSetup(s("A4"), true, 20, 15, 20, 15));
        QVERIFY(r.pages()->landscape);
        QVERIFY(r.pages()->pageSize.width() > r.pages()->pageSize.height());
        // Compared with the report's new count, not with `pages`: another paper shape can change
        // the number of pages.
        QCOMPARE(w.thumbnails()->model()->rowCount(), r.pages()->count());
        QCOMPARE(w.outline()->topLevelItemCount(), r.pages()->count());
        QCOMPARE(w.currentPage(), 0);
        // Its dialog, cancelled, changes nothing.
        QTimer::singleShot(50, [] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->reject();
        });
        QVERIFY(!w.pageSetup());
        QVERIFY(r.pages()->landscape);
        // Edit: the designer on the template, then the report again.
        QTimer::singleShot(50, [] {
            if (auto *e = qobject_cast<ReportEditor *>(QApplication::activeModalWidget()))
                e->reject();
        });
        w.findChild<QAction *>(s("edit"))->trigger();
        QCOMPARE(w.thumbnails()->model()->rowCount(), r.pages()->count());
        // Pictures for a person to look at, saved only when the variable names a folder; nothing
        // is checked here.
        if (qEnvironmentVariableIsSet("HOX2_SHOTS")) {
            w.setZoom(ReportPreview::Zoom::FitWidth);
            w.goToPage(0);
            w.grab().save(qEnvironmentVariable("HOX2_SHOTS") + s("/preview.png"));
        }
    }

    void editor()
    {
        // The editor works on a copy, because save() writes to the path loaded and would otherwise
        // change the template the other tests read.
        const QString path = dir.filePath(s("edit.xml"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QFile src(invoiceTemplate());
        QVERIFY(src.open(QIODevice::ReadOnly));
        f.write(src.readAll());
        f.close();
        Report r;
        invoiceData(r.engine(), 30);
        QVERIFY(r.load(path));
        ReportEditor e(r);
        e.resize(1200, 800);
        e.show();
        QCOMPARE(e.errorLine(), 0);
        QVERIFY(e.preview()->sizeHint().width() > 100);
        QVERIFY(e.bands()->topLevelItemCount() >= 4);
        QVERIFY(!e.datasets()->findItems(s("fbScoreLnk"), Qt::MatchExactly).isEmpty());
        // The search is recursive because the functions may sit below group items in the tree.
        const auto functions = e.functions()->findItems(s("SumWrite"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(functions.size(), 1);
        QVERIFY(functions.first()->toolTip(0).startsWith(s("Function SumWrite( Summ: Extended; ShowCent: Boolean)")));
        // A double click inserts the function at the cursor.
        e.source()->moveCursor(QTextCursor::End);
        emit e.functions()->itemDoubleClicked(functions.first(), 0);
        QVERIFY(e.source()->toPlainText().endsWith(s("[SumWrite()]")));
        // An error is shown at its line after typing stops.
        QString text = e.source()->toPlainText();
        text.chop(int(s("[SumWrite()]").size()));
        text.replace(s("[fbScore.Score_Num]"), s("[fbScore.Score_Num +]"));
        e.source()->setPlainText(text);
        // The check runs some time after the last change, not inside setPlainText(), so the test
        // waits for it, up to 3 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(e.errorLine() > 0, 3000);
        QVERIFY2(e.errorLine() == 10, qPrintable(e.errorLabel()->text()));
        QVERIFY(e.errorLabel()->text().contains(s("рядок 10")));
        // Completing the expression has to clear both the error line and the label; the '/Б' also
        // marks the text that is looked for in the saved file.
        text.replace(s("[fbScore.Score_Num +]"), s("[fbScore.Score_Num + '/Б']"));
        e.source()->setPlainText(text);
        QTRY_VERIFY_WITH_TIMEOUT(e.errorLine() == 0, 3000);
        QVERIFY(e.errorLabel()->text().isEmpty());
        if (qEnvironmentVariableIsSet("HOX2_SHOTS"))
            e.grab().save(qEnvironmentVariable("HOX2_SHOTS") + s("/editor.png"));
        // Save, and save as.
        QVERIFY(e.save());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(saved.readAll()).contains(s("'/Б'")));
        Report::setSaveDialog([&](QWidget *, const QString &, const QString &) { return dir.filePath(s("copy")); });
        QVERIFY(e.saveAs());
        QCOMPARE(e.path(), dir.filePath(s("copy.fr3")));
        QVERIFY(QFile::exists(e.path()));
        // A bare name goes into the template folder as a .fr3 file: the
        // template dialogs list it and it prints.
        const QString folder = dir.filePath(s("Reports"));
        // The test does not create this folder; saveAs() has to.
        r.setReportsFolder(folder);
        Report::setSaveDialog([&](QWidget *, const QString &, const QString &filter) {
            // The bare name is given only when the dialog is asked for .fr3 files. Under another
            // filter the answer is empty, which is Cancel, and saveAs() fails.
            return filter == s("Шаблон FastReport (*.fr3)") ? s("Мій рахунок") : QString();
        });
        QVERIFY(e.saveAs());
        QCOMPARE(e.path(), QDir(folder).filePath(s("Мій рахунок.fr3")));
        QCOMPARE(QDir(folder).entryList({s("*.fr3")}), QStringList({s("Мій рахунок.fr3")}));
        // A second report, told only the folder and the bare name, shows that the saved file is
        // found and read on its own.
        Report listed;
        invoiceData(listed.engine(), 3);
        listed.setReportsFolder(folder);
        QVERIFY(listed.load(s("Мій рахунок.fr3")));
        QVERIFY(listed.prepare());
        QVERIFY(listed.exportPdf(dir.filePath(s("listed.pdf"))));
        // Three lines fit on one page.
        QCOMPARE(pdfPages(dir.filePath(s("listed.pdf"))), 1);
        // A new template starts from the empty one and previews.
        Report fresh;
        ReportEditor n(fresh);
        QCOMPARE(n.source()->toPlainText(), ReportEditor::emptyTemplate());
        QCOMPARE(n.errorLine(), 0);
    }
};

int main(int argc, char **argv)
{
    // Widgets need a QApplication, and it has to exist before the test object and outlive it,
    // hence the order of these two locals.
    QApplication app(argc, argv);
    TestReportWindows t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportwindows.moc"
