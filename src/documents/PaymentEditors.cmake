# The payment-order and tax-invoice editors with their link windows: what
# they do lives with the logic, the windows with the interface.
target_sources(hox2core PRIVATE
  documents/DocumentLinkEditing.h
  documents/DocumentLinkEditing.cpp
  documents/EdPaymentLogic.h
  documents/EdPaymentLogic.cpp
  documents/EdTaxBlankLogic.h
  documents/EdTaxBlankLogic.cpp
)
target_sources(hox2ui PRIVATE
  documents/DocumentEditorParts.h
  documents/DocumentEditorParts.cpp
  documents/EdPayment.h
  documents/EdPayment.cpp
  documents/EdPaymentLnk.h
  documents/EdPaymentLnk.cpp
  documents/EdTaxBlank.h
  documents/EdTaxBlank.cpp
  documents/EdTaxBlankLnk.h
  documents/EdTaxBlankLnk.cpp
)
