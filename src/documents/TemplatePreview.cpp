// The preview of a printed template: the engine installed by reports/.

#include "documents/TemplatePreview.h"

namespace {

TemplatePreview::Show installed = nullptr;

} // namespace

void TemplatePreview::install(Show show)
{
    installed = show;
}

void TemplatePreview::show(ViewSet &views, const QString &templateFile, int copies, QWidget *parent)
{
    if (installed)
        installed(views, templateFile, copies, parent);
}
