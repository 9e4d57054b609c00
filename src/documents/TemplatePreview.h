#pragma once
// The preview of a printed template over a set's views, for the windows of
// documents/ that print; the report engine, a floor above, installs itself
// here (reports/TemplatePreviewHook.cpp).

class QString;
class QWidget;
class ViewSet;

namespace TemplatePreview {

// Loads the template and shows its preview (modal); copies > 0 overrides the
// template's own count.
using Show = void (*)(ViewSet &views, const QString &templateFile, int copies, QWidget *parent);

void install(Show show);
// Nothing is shown while no engine is installed.
void show(ViewSet &views, const QString &templateFile, int copies, QWidget *parent);

} // namespace TemplatePreview
