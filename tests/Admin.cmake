# The administration of users, groups and rules with their server logins
# and roles, on both backends.
hox2_test(tst_admin)
