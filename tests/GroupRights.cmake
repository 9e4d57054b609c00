# The rights that the database enforces for each group, and the audit log
# that is only appended to.
hox2_test(tst_grouprights)
