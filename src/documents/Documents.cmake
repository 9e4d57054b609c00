# The record rules of invoices, payment orders and tax invoices, with the
# exact decimal arithmetic of the invoice sums; no widgets.
target_sources(hox2core PRIVATE
  documents/Kopecks.h
  documents/Kopecks.cpp
  documents/DocumentRules.h
  documents/DocumentRules.cpp
)
