# The embedded database file as the program finds it, the search texts taken
# literally on both backends, and the exact decimals of the invoice sums.
hox2_test(tst_databasefile)
hox2_test(tst_searchtexts)
hox2_test(tst_kopecks)
# Lists of names in the Ukrainian alphabet.
hox2_test(tst_nameorder)
# The embedded file beside other programs and a second workstation's process.
hox2_test(tst_sharedfile)
