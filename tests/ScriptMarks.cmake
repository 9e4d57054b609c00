# The dialect marks of the database scripts: each table written once, its
# text for each server made when the script is read.
hox2_test(tst_scriptmarks)
