# The import of prices from Paradox tables that the test writes with pxlib.
hox2_test(tst_priceimport)
if(NOT TARGET PkgConfig::PXLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PXLIB REQUIRED IMPORTED_TARGET GLOBAL pxlib)
endif()
target_link_libraries(tst_priceimport PRIVATE PkgConfig::PXLIB)

# The reading half of the import on some hundred damaged tables, built with
# AddressSanitizer together with the reading code it tries (compiled in
# here, not taken from hox2core, so that its reads are checked too).
add_executable(tst_pricefuzz tst_pricefuzz.cpp
  ${PROJECT_SOURCE_DIR}/src/reference/ParadoxTable.cpp
  ${PROJECT_SOURCE_DIR}/src/reference/ParadoxPrices.cpp
  ${PROJECT_SOURCE_DIR}/src/base/OutputFile.cpp)
target_include_directories(tst_pricefuzz PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(tst_pricefuzz PRIVATE -fsanitize=address -fno-omit-frame-pointer)
target_link_options(tst_pricefuzz PRIVATE -fsanitize=address)
target_link_libraries(tst_pricefuzz PRIVATE Qt6::Core Qt6::Test PkgConfig::PXLIB)
add_test(NAME tst_pricefuzz COMMAND tst_pricefuzz)
set_tests_properties(tst_pricefuzz PROPERTIES TIMEOUT 120)
