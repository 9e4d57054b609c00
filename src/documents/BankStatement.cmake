# The import of bank statements: the readers of camt.053 and of the banks'
# spreadsheets, the matching of credits to invoices and the payment orders
# made from them have no widgets; the window with its grid of credits goes
# with the windows.
target_sources(hox2core PRIVATE
  documents/BankStatement.h
  documents/BankStatement.cpp
)
target_sources(hox2ui PRIVATE documents/BankStatementWindow.h documents/BankStatementWindow.cpp)
