# The main window's lists in everyday use, through their widgets, on both
# backends.
hox2_test(tst_listsinuse)
