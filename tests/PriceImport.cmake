# The import of prices from Paradox tables that the test writes with pxlib.
hox2_test(tst_priceimport)
if(NOT TARGET PkgConfig::PXLIB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PXLIB REQUIRED IMPORTED_TARGET GLOBAL pxlib)
endif()
target_link_libraries(tst_priceimport PRIVATE PkgConfig::PXLIB)
