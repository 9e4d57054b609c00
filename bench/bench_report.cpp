// Lists of about 500, 1 000, 2 000 and 5 000 pages laid out by the report
// engine and written to PDF, three ways: laid out into the preview's page
// list first and then written (layout and PDF timed apart); streamed, each
// page to the PDF as it is laid out, the pages waiting for the page count
// ("Сторінка 3 з 501") in the compact form; and streamed from a list that
// prints no page count, where no page waits. Pages per second and the peak
// memory of each, beside the bytes the page list holds in memory. The
// list's rows are made as they are read, so that the peak is the engine's
// own: the same for any number of pages.
//
//   build/bench/bench_report [pages ...]

#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"
#include "reports/ReportScript.h"
#include "reports/ReportStream.h"

#include "BenchSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char *kList = R"(<report margins="10">
  <pageHeader><html><b>Реєстр рахунків</b></html></pageHeader>
  <pageFooter><c>Разом на сторінці: [Format(PageSum, "0.00")]</c><c align="right">Сторінка [Page] з [TotalPages]</c></pageFooter>
  <data dataset="fbList" columns="15,25,*,30">
    <total name="PageSum" expr="fbList.Sum" scope="page"/>
    <total name="AllSum" expr="fbList.Sum" scope="report"/>
    <columnHeader border="1" bold="1"><c>№</c><c>Дата</c><c>Замовник</c><c>Сума</c></columnHeader>
    <row border="1"><c>[fbList.N]</c><c>[fbList.Date]</c><c>[fbList.Name]</c><c align="right">[Format(fbList.Sum, "0.00")]</c></row>
  </data>
  <summary><html>Усього: [SumWrite(AllSum, True)]</html></summary>
</report>)";

struct Run {
    int pages = 0;
    double layoutMs = 0, pdfMs = 0;
    qint64 peakKb = 0, listKb = 0, pdfKb = 0;
    // streamed, with the page count and without
    double streamMs = 0, plainMs = 0;
    qint64 streamPeakKb = 0, plainPeakKb = 0;
    int waited = 0, plainWaited = 0;
};

// The rows of the list, each made when it is read.
class MadeRows : public report::ReportSource {
public:
    explicit MadeRows(int rows) : m_rows(rows) {}
    void first() override { m_row = 0; }
    void next() override { m_row = std::min(m_row + 1, m_rows); }
    bool eof() const override { return m_row >= m_rows; }
    int row() const override { return m_row; }
    void moveTo(int row) override { m_row = row; }
    QStringList fieldNames() const override { return m_fields; }
    bool hasField(const QString &name) const override { return m_fields.contains(name, Qt::CaseInsensitive); }
    QVariant value(const QString &name) const override
    {
        const int i = m_row + 1;
        if (name.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            return i;
        if (name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("%1.03.2006").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("ТОВ «Земельний кадастр %1» — замовник робіт").arg(i);
        if (name.compare(QLatin1String("Sum"), Qt::CaseInsensitive) == 0)
            return 100.0 + i % 997;
        return QVariant();
    }

private:
    const QStringList m_fields{"N", "Date", "Name", "Sum"};
    int m_rows;
    int m_row = 0;
};

// Streams the list into the PDF: the time, the pages that waited.
double stream(ReportEngine &e, const QString &path, int *waited)
{
    return Bench::timed([&] {
        QPdfWriter pdf(path);
        pdf.setResolution(int(report::kDpi));
        report::PageStream s(pdf, report::kDpi);
        e.prepare(s);
        *waited = s.drawn() - s.firstRound();
    });
}

Run run(int rows, const QString &pdf)
{
    auto t = std::make_shared<MadeRows>(rows);
    ReportEngine e;
    e.setDataset(QStringLiteral("fbList"), t);
    e.loadXml(kList, QStringLiteral("list.xml"));
    Run r;
    Bench::resetPeak();
    {
        std::shared_ptr<report::ReportPages> pages;
        r.layoutMs = Bench::timed([&] { pages = e.prepare(); });
        r.pdfMs = Bench::timed([&] { report::writePdf(*pages, pdf); });
        r.peakKb = Bench::peakKb();
        r.pages = pages->count();
        r.listKb = pages->bytes() / 1024;
        r.pdfKb = QFile(pdf).size() / 1024;
    }
    Bench::resetPeak();
    r.streamMs = stream(e, pdf, &r.waited);
    r.streamPeakKb = Bench::peakKb();
    QByteArray plain(kList);
    plain.replace(" з [TotalPages]", "");
    e.loadXml(plain, QStringLiteral("list.xml"));
    Bench::resetPeak();
    r.plainMs = stream(e, pdf, &r.plainWaited);
    r.plainPeakKb = Bench::peakKb();
    return r;
}

void print(const Run &r)
{
    std::printf("%5d pages: kept, then written: layout %6.0f ms + PDF %6.0f ms = %6.0f ms (%5.1f pages/s), "
                "page list %5lld kB, PDF %6lld kB, peak %6lld kB\n",
                r.pages, r.layoutMs, r.pdfMs, r.layoutMs + r.pdfMs, r.pages * 1000.0 / (r.layoutMs + r.pdfMs),
                r.listKb, r.pdfKb, r.peakKb);
    std::printf("%5s        streamed, \"з N\" on every page: %6.0f ms (%5.1f pages/s, x%.2f), %5d pages waited, peak %6lld kB\n",
                "", r.streamMs, r.pages * 1000.0 / r.streamMs, r.streamMs / (r.layoutMs + r.pdfMs), r.waited,
                r.streamPeakKb);
    std::printf("%5s        streamed, no page count:      %6.0f ms (%5.1f pages/s, x%.2f), %5d pages waited, peak %6lld kB\n",
                "", r.plainMs, r.pages * 1000.0 / r.plainMs, r.plainMs / (r.layoutMs + r.pdfMs), r.plainWaited,
                r.plainPeakKb);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << std::max(1, std::atoi(argv[i]));
    if (counts.isEmpty())
        counts = {500, 1000, 2000, 5000};
    const int perPage = 55; // rows of the list on one page
    QTemporaryDir dir;
    std::printf("Report engine: a list laid out and written to PDF (x: against kept, then written)\n");
    for (int pages : counts)
        print(run(pages * perPage, dir.filePath(QStringLiteral("list.pdf"))));
    return 0;
}
