# The import of bank statements: camt.053 and CSV statements matched to
# invoices and made into payment orders, on both backends.
hox2_test(tst_bankstatement)
# Its window, driven through the widgets.
hox2_test(tst_bankstatementwindow)
