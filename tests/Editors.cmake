# The invoice editor: its logic on both backends, its windows through their
# widgets.
hox2_test(tst_invoiceeditorlogic)
hox2_test(tst_invoiceeditor)
