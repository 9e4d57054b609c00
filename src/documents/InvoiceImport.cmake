# The import of invoices and agreements from a spreadsheet: the readers of
# the file formats and the import itself have no widgets; the dialog with its
# mapping grid goes with the windows.
target_sources(hox2core PRIVATE
  documents/SheetReaders.h
  documents/SheetReaders.cpp
  documents/InvoiceImport.h
  documents/InvoiceImport.cpp
  documents/InvoiceImportWriter.h
  documents/InvoiceImportWriter.cpp
)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET GLOBAL freexl)
target_link_libraries(hox2core PRIVATE PkgConfig::LIBZIP PkgConfig::FREEXL)
target_sources(hox2ui PRIVATE documents/InvoiceImportWindow.h documents/InvoiceImportWindow.cpp
  documents/SheetGrid.h documents/SheetGrid.cpp)
