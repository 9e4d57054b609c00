#pragma once
// The report engine without windows: a template, the datasets it names, and
// the paginator that runs the template's bands over them into laid-out pages.
//
//   ReportEngine e;
//   e.setViews(&dataModules.views());       // "dm1."/"dm2." names, report datasets
//   e.load(reportsFolder + "/Счёт.xml");      // a missing file: an empty report
//   auto pages = e.prepare();                // throws ReportError
//   report::writePdf(*pages, "out.pdf");
//
// Every layout runs at one fixed resolution (300 dpi), so the preview, the
// printer and every export break pages identically.

#include "ReportPages.h"
#include "ReportScript.h"
#include "ReportTemplate.h"

#include <QHash>
#include <QString>

#include <memory>

class DataView;
class ViewSet;

class ReportEngine {
public:
    ReportEngine();
    ~ReportEngine();

    // ---- the template ---------------------------------------------------------
    // Clears the report, then reads the file if it exists. A damaged file
    // throws ReportError and leaves the report empty.
    void load(const QString &path);
    void loadXml(const QByteArray &xml, const QString &name, const QString &folder = QString());
    void clear();
    const report::Template &templ() const { return m_template; }
    // The page set-up of the loaded template (paper name, orientation,
    // margins in mm), for the next prepare.
    void setPageSetup(const QString &paper, bool landscape, double left, double top, double right, double bottom);
    // The file last loaded (empty for none); its name without the folder.
    const QString &fileName() const { return m_fileName; }
    // Copies to print: the template's, unless set.
    int copies() const { return m_copies > 0 ? m_copies : m_template.copies; }
    void setCopies(int copies) { m_copies = copies; }

    // ---- the datasets -----------------------------------------------------------
    // The data modules' views: what the script functions reach by
    // "dm1."/"dm2." names, and the report datasets fbScore, fbScoreLnk, ...
    void setViews(ViewSet *views);
    ViewSet *views() const { return m_views; }
    // A report dataset under a name (replacing one of that name).
    void setDataset(const QString &name, DataView *view);
    void setDataset(const QString &name, std::shared_ptr<report::ReportSource> source);
    QStringList datasetNames() const;
    report::ReportSource *dataset(const QString &name) const;
    // The report datasets and the views they show (fbScore -> DM1 QbScore, ...).
    static const QList<QPair<QString, QString>> &standardDatasets();

    // Milliseconds one script call may run; 0: the template's limit.
    void setTimeLimit(int ms) { m_limitMs = ms; }

    // Stops preparing after that many pages (the editor's preview); 0: all.
    void setPageLimit(int pages) { m_pageLimit = pages; }

    // ---- preparing ----------------------------------------------------------------
    // Runs the template over the datasets. Throws ReportError.
    std::shared_ptr<report::ReportPages> prepare();
    // Runs it handing each page to `sink` as soon as it is laid out, none
    // kept; false when the sink's device failed. Throws ReportError.
    bool prepare(report::PageSink &sink);

private:
    // The pages go into `out`, or to `sink` when given: their number, -1
    // when the sink stopped.
    int run(report::ReportPages &out, report::PageSink *sink);

    report::Template m_template;
    QString m_fileName;
    int m_copies = 0;
    int m_limitMs = 0;
    int m_pageLimit = 0;
    ViewSet *m_views = nullptr;
    QList<QPair<QString, std::shared_ptr<report::ReportSource>>> m_datasets;
};
