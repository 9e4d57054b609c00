# The report engine: templates, layout, pages, scripts and their function
# library, exports (logic, in hox2core); the report object with printing, the
# preview and the template editor (windows, in hox2ui).
find_path(ZINT_INCLUDE_DIR zint.h REQUIRED)
find_library(ZINT_LIBRARY NAMES zint REQUIRED)
target_sources(hox2core PRIVATE
  reports/ReportTemplate.h
  reports/ReportTemplate.cpp
  reports/ReportPages.h
  reports/ReportPages.cpp
  reports/ReportBarcode.cpp
  reports/ReportScript.h
  reports/ReportScript.cpp
  reports/ReportLibrary.h
  reports/ReportLibrary.cpp
  reports/TemplateQuery.h
  reports/TemplateQuery.cpp
  reports/PreparedReport.h
  reports/PreparedReport.cpp
  reports/ReportLayout.h
  reports/ReportLayout.cpp
  reports/ReportExport.h
  reports/ReportExport.cpp
  reports/ReportStream.h
  reports/ReportStream.cpp
)
target_include_directories(hox2core PRIVATE ${ZINT_INCLUDE_DIR})
target_link_libraries(hox2core PUBLIC Qt6::Gui Qt6::Qml PRIVATE ${ZINT_LIBRARY})
target_sources(hox2ui PRIVATE
  reports/Report.h
  reports/Report.cpp
  reports/ReportPreview.h
  reports/ReportPreview.cpp
  reports/ReportEditor.h
  reports/ReportEditor.cpp
)
target_link_libraries(hox2ui PUBLIC Qt6::PrintSupport)
# The windows of documents/ preview their templates through a hook that the
# report object installs; nothing calls into it, so every program linking the
# interface keeps it by name.
target_sources(hox2ui PRIVATE documents/TemplatePreview.h documents/TemplatePreview.cpp
  reports/TemplatePreviewHook.cpp)
target_link_options(hox2ui INTERFACE "LINKER:--undefined=hox2TemplatePreviewInstalled")
