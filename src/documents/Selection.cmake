# The register of tax invoices, the export of land plots and the record
# selection: the statements and the export's writing have no widgets.
target_sources(hox2core PRIVATE
  documents/TaxRegister.h
  documents/TaxRegister.cpp
  documents/PlotExport.h
  documents/PlotExport.cpp
  documents/RecordSelection.h
  documents/RecordSelection.cpp
)
# Their windows: the criteria dialog, the result list and the two commands.
target_sources(hox2ui PRIVATE
  documents/DateEdit.h
  documents/DateEdit.cpp
  documents/SelectionWindows.h
  documents/SelectionWindows.cpp
)
