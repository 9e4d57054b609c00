# The payment-order and tax-invoice editors with their link windows and the
# one-step commands of the lists, through their widgets.
hox2_test(tst_paymenteditors)
