# Control characters in the texts of every search, removed alike on both
# backends before they reach the database.
hox2_test(tst_searchcontrols)
