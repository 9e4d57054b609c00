# The import of prices from a Paradox table: the reading (our own check of
# the file, then pxlib) and the writing have no widgets; the command that
# asks for the file goes with the windows.
target_sources(hox2core PRIVATE
  reference/PriceImport.h
  reference/PriceImport.cpp
  reference/ParadoxPrices.cpp
  reference/ParadoxTable.h
  reference/ParadoxTable.cpp
)
target_sources(hox2ui PRIVATE reference/PriceImportCommand.h reference/PriceImportCommand.cpp)
# GLOBAL: the tests write their Paradox tables with the same library.
pkg_check_modules(PXLIB REQUIRED IMPORTED_TARGET GLOBAL pxlib)
target_link_libraries(hox2core PRIVATE PkgConfig::PXLIB)
