# The import of bank statements: camt.053, CSV and Excel statements matched to
# invoices and made into payment orders, on both backends.
hox2_test(tst_bankstatement)
target_link_libraries(tst_bankstatement PRIVATE PkgConfig::LIBZIP)
# Its window, driven through the widgets.
hox2_test(tst_bankstatementwindow)
