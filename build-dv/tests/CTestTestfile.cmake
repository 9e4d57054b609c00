# CMake generated Testfile for 
# Source directory: /work/main/tests
# Build directory: /work/main/build-dv/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[tst_textfunctions]=] "/work/main/build-dv/tests/tst_textfunctions")
set_tests_properties([=[tst_textfunctions]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;5;add_test;/work/main/tests/CMakeLists.txt;9;hox2_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[tst_nameforms]=] "/work/main/build-dv/tests/tst_nameforms")
set_tests_properties([=[tst_nameforms]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;5;add_test;/work/main/tests/CMakeLists.txt;10;hox2_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[tst_settings]=] "/work/main/build-dv/tests/tst_settings")
set_tests_properties([=[tst_settings]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;5;add_test;/work/main/tests/CMakeLists.txt;11;hox2_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[tst_server]=] "/work/main/build-dv/tests/tst_server")
set_tests_properties([=[tst_server]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;5;add_test;/work/main/tests/CMakeLists.txt;12;hox2_test;/work/main/tests/CMakeLists.txt;0;")
