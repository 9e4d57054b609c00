# Printing of the documents: every template over a small office on both
# backends read back from its PDF, the printed mark with its audit entry, the
# print without windows (logic only); the main window's print commands.
add_executable(tst_documentprint tst_documentprint.cpp)
target_link_libraries(tst_documentprint PRIVATE hox2core Qt6::Test)
target_compile_definitions(tst_documentprint PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_test(NAME tst_documentprint COMMAND tst_documentprint)
set_tests_properties(tst_documentprint PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tst_printcommands.cpp)
  hox2_test(tst_printcommands)
  # The print without windows is run as the program itself.
  add_dependencies(tst_printcommands hox2)
  target_compile_definitions(tst_printcommands PRIVATE HOX2_PROGRAM="$<TARGET_FILE:hox2>")
endif()
# Every template over the widest values, read back word by word with boxes.
add_executable(tst_printwidths tst_printwidths.cpp)
target_link_libraries(tst_printwidths PRIVATE hox2core Qt6::Test)
target_compile_definitions(tst_printwidths PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_test(NAME tst_printwidths COMMAND tst_printwidths)
set_tests_properties(tst_printwidths PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
