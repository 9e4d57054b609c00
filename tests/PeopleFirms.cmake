# The people and firm lists with their sort orders, re-read, search windows
# and quick find.
hox2_test(tst_peoplefirms)
