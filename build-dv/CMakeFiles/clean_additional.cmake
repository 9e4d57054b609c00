# Additional clean files
cmake_minimum_required(VERSION 3.16)

if("${CONFIG}" STREQUAL "" OR "${CONFIG}" STREQUAL "RelWithDebInfo")
  file(REMOVE_RECURSE
  "src/CMakeFiles/hox2_autogen.dir/AutogenUsed.txt"
  "src/CMakeFiles/hox2_autogen.dir/ParseCache.txt"
  "src/CMakeFiles/hox2core_autogen.dir/AutogenUsed.txt"
  "src/CMakeFiles/hox2core_autogen.dir/ParseCache.txt"
  "src/CMakeFiles/hox2ui_autogen.dir/AutogenUsed.txt"
  "src/CMakeFiles/hox2ui_autogen.dir/ParseCache.txt"
  "src/hox2_autogen"
  "src/hox2core_autogen"
  "src/hox2ui_autogen"
  "tests/CMakeFiles/tst_nameforms_autogen.dir/AutogenUsed.txt"
  "tests/CMakeFiles/tst_nameforms_autogen.dir/ParseCache.txt"
  "tests/CMakeFiles/tst_server_autogen.dir/AutogenUsed.txt"
  "tests/CMakeFiles/tst_server_autogen.dir/ParseCache.txt"
  "tests/CMakeFiles/tst_settings_autogen.dir/AutogenUsed.txt"
  "tests/CMakeFiles/tst_settings_autogen.dir/ParseCache.txt"
  "tests/CMakeFiles/tst_textfunctions_autogen.dir/AutogenUsed.txt"
  "tests/CMakeFiles/tst_textfunctions_autogen.dir/ParseCache.txt"
  "tests/tst_nameforms_autogen"
  "tests/tst_server_autogen"
  "tests/tst_settings_autogen"
  "tests/tst_textfunctions_autogen"
  )
endif()
