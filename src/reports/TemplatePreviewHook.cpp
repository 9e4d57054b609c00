// Installs the report engine as the template preview of documents/ at
// start-up; the linker is told to keep this file (reports/Reports.cmake).

#include "documents/TemplatePreview.h"
#include "reports/Report.h"

namespace {

void previewTemplate(ViewSet &views, const QString &templateFile, int copies, QWidget *parent)
{
    Report report;
    report.setViews(&views);
    if (copies > 0)
        report.setCopies(copies);
    if (report.load(templateFile))
        report.preview(parent);
}

} // namespace

extern "C" {
extern const bool hox2TemplatePreviewInstalled;
const bool hox2TemplatePreviewInstalled = (TemplatePreview::install(&previewTemplate), true);
}
