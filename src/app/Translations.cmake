# The Ukrainian interface: the translation built from translations/hox2_uk.ts
# beside the program (and found there from the build by tests). After marking
# new texts, scripts/update-translations brings the .ts up to date; every new
# entry then needs its Ukrainian text (tst_translations finds unfinished ones).
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
include(GNUInstallDirs)
target_sources(hox2core PRIVATE app/Translations.h app/Translations.cpp)
set(HOX2_TS_FILES ${PROJECT_SOURCE_DIR}/translations/hox2_uk.ts)
set_source_files_properties(${HOX2_TS_FILES} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR})
qt_add_lrelease(hox2core TS_FILES ${HOX2_TS_FILES} QM_FILES_OUTPUT_VARIABLE HOX2_QM_FILES)
target_compile_definitions(hox2core PRIVATE HOX2_QM_DIR="${CMAKE_CURRENT_BINARY_DIR}")
install(FILES ${HOX2_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/hox2/translations)
