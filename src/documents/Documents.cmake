# The record rules of invoices, payment orders and tax invoices, with the
# exact decimal arithmetic of the invoice sums; no widgets.
target_sources(hox2core PRIVATE
  documents/Kopecks.h
  documents/Kopecks.cpp
  documents/DocumentRules.h
  documents/DocumentRules.cpp
  documents/DocumentRulesParts.h
  documents/DocumentRulesHelpers.cpp
  documents/DocumentRulesPayments.cpp
  documents/DocumentRulesTaxBlanks.cpp
)
# The data views get the document rules through a hook that this file
# installs; nothing calls into it, so every program linking the library keeps
# it by name.
target_sources(hox2core PRIVATE documents/DocumentRulesHook.cpp)
target_link_options(hox2core INTERFACE "LINKER:--undefined=hox2DocumentRulesInstalled")
