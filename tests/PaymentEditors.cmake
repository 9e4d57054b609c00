# The payment-order and tax-invoice editors with their link windows and the
# one-step commands of the lists, through their widgets.
hox2_test(tst_paymenteditors)
# What the editors do besides their widgets, on both backends.
hox2_test(tst_paymentediting)
