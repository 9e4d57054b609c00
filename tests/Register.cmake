# The register of tax invoices, the export of land plots and the record
# selection, on both backends.
hox2_test(tst_registerexport)
hox2_test(tst_selectionwindows)
