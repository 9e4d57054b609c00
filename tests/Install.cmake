# The installed program: its folders, the command line, the windowless
# backup, the structure changes a login that does not own the server's
# database may not make.
hox2_test(tst_install)
target_compile_definitions(tst_install PRIVATE HOX2_PROGRAM="$<TARGET_FILE:hox2>")
add_dependencies(tst_install hox2)
