# The import of invoices from spreadsheets. The readers run on damaged files
# built with AddressSanitizer together with the reading code (compiled in
# here, not taken from hox2core, so that its reads are checked too); the
# import itself on both backends. The tests write their .xls files through
# make_xls.py (python3-xlwt).
if(NOT TARGET PkgConfig::LIBZIP)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET GLOBAL libzip)
  pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET GLOBAL freexl)
endif()
add_executable(tst_sheetreaders tst_sheetreaders.cpp ${PROJECT_SOURCE_DIR}/src/documents/SheetReaders.cpp)
target_include_directories(tst_sheetreaders PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(tst_sheetreaders PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_compile_options(tst_sheetreaders PRIVATE -fsanitize=address -fno-omit-frame-pointer)
target_link_options(tst_sheetreaders PRIVATE -fsanitize=address)
target_link_libraries(tst_sheetreaders PRIVATE hox2core Qt6::Core Qt6::Test PkgConfig::LIBZIP PkgConfig::FREEXL)
add_test(NAME tst_sheetreaders COMMAND tst_sheetreaders)
set_tests_properties(tst_sheetreaders PROPERTIES TIMEOUT 300)

hox2_test(tst_invoiceimport)
target_link_libraries(tst_invoiceimport PRIVATE PkgConfig::LIBZIP)
# Its window, driven through the widgets.
hox2_test(tst_invoiceimportwindow)
target_link_libraries(tst_invoiceimportwindow PRIVATE PkgConfig::LIBZIP)
