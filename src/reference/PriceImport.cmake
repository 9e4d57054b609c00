# The import of prices from a Paradox table: the reading and writing have no
# widgets; the command that asks for the file goes with the windows. Paradox
# tables are read through pxlib.
target_sources(hox2core PRIVATE reference/PriceImport.h reference/PriceImport.cpp)
target_sources(hox2ui PRIVATE reference/PriceImportCommand.h reference/PriceImportCommand.cpp)
# GLOBAL: the tests write their Paradox tables with the same library.
pkg_check_modules(PXLIB REQUIRED IMPORTED_TARGET GLOBAL pxlib)
target_link_libraries(hox2core PRIVATE PkgConfig::PXLIB)
