# Several workstations on one database: saves of rows changed meanwhile
# refused, lists following other workstations' saves, the server restarted
# in the middle of a session.
hox2_test(tst_livelists)
