# What is overdue: the lists and their report, on both backends.
hox2_test(tst_overdue)
# Its window, driven through the widgets.
hox2_test(tst_overduewindow)
