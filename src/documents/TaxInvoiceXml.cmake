# Tax invoices as the state's electronic documents: the check digits of the
# tax numbers and the XML of form J1201016, validated against the state's
# schema by libxml2 (logic, in hox2core); the export window (hox2ui).
find_package(LibXml2 REQUIRED)
target_sources(hox2core PRIVATE
  documents/TaxNumbers.h
  documents/TaxNumbers.cpp
  documents/TaxInvoiceXml.h
  documents/TaxInvoiceXml.cpp
)
target_link_libraries(hox2core PRIVATE LibXml2::LibXml2)
target_sources(hox2ui PRIVATE
  documents/TaxInvoiceXmlWindow.h
  documents/TaxInvoiceXmlWindow.cpp
)
