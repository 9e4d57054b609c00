# What is overdue: the lists and their report, on both backends.
hox2_test(tst_overdue)
