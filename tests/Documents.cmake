# The record rules of the documents and the transactions of the data layer,
# on both backends.
hox2_test(tst_documentrules)
