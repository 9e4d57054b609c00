# The statistical forms 10 and 9: new reports, the calculations on both
# backends, and their windows through their widgets.
hox2_test(tst_form10)
hox2_test(tst_form9)
