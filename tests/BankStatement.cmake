# The import of bank statements: camt.053 and CSV statements matched to
# invoices and made into payment orders, on both backends.
hox2_test(tst_bankstatement)
