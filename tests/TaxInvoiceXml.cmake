# Tax invoices as the state's XML: the tests read the files back with libxml2.
find_package(LibXml2 REQUIRED)
hox2_test(tst_taxinvoicexml)
target_link_libraries(tst_taxinvoicexml PRIVATE LibXml2::LibXml2)
hox2_test(tst_taxinvoicexmlwindow)
