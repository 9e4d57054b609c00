# The record rules of the documents and the transactions of the data layer,
# on both backends.
hox2_test(tst_documentrules)
# Workstations saving at the same moment, and saves failing half-way.
hox2_test(tst_workstations)
