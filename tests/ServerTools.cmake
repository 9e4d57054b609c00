# Several workstations: the server set-up, the copy between the embedded file
# and the server, backups and restore, on the real server.
hox2_test(tst_servertools)
target_compile_definitions(tst_servertools PRIVATE HOX2_PROGRAM="$<TARGET_FILE:hox2>")
add_dependencies(tst_servertools hox2)
