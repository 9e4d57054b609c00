# Printing of the documents: the template of each command, the printed mark
# with its audit entry and the print without windows (logic, in hox2core);
# the main window's print commands with its report object (windows, hox2ui).
target_sources(hox2core PRIVATE
  reports/DocumentPrint.h
  reports/DocumentPrint.cpp
)
target_sources(hox2ui PRIVATE
  reports/PrintCommands.h
  reports/PrintCommands.cpp
)
