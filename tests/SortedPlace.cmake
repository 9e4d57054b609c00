# A saved row goes to its place in the order of its list, on both backends.
hox2_test(tst_sortedplace)
# The same through the country list and the main window's invoice list.
hox2_test(tst_sortedplacewindows)
