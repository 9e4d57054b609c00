# Several workstations: the server set-up, the copy between the embedded file
# and the server, backups and restore, on the real server.
hox2_test(tst_servertools)
