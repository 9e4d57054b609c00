# Bank account numbers: the IBAN check, the bank from its code, the width of
# the account fields, on both backends.
hox2_test(tst_iban)
hox2_test(tst_ibaneditor)
