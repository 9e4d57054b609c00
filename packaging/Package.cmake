# The installation: the program in bin/, its files under share/hox2/ (the
# database scripts, templates, help, translations, the splash picture and the
# installation's settings), the desktop entry, icons, AppStream metainfo and
# the manual page. `cpack -G DEB` in the build folder makes the Debian package.
include(GNUInstallDirs)
set(HOX2_SHARE ${CMAKE_INSTALL_DATADIR}/hox2)

install(TARGETS hox2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Sql ${PROJECT_SOURCE_DIR}/Reports ${PROJECT_SOURCE_DIR}/help
        DESTINATION ${HOX2_SHARE})
if(EXISTS ${PROJECT_SOURCE_DIR}/Schemas)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/Schemas DESTINATION ${HOX2_SHARE})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/Deployment.ini DESTINATION ${HOX2_SHARE})
# The splash picture, where the office has one; without it the splash draws
# the program's name and version.
if(EXISTS ${PROJECT_SOURCE_DIR}/Hox2.Bmp)
  install(FILES ${PROJECT_SOURCE_DIR}/Hox2.Bmp DESTINATION ${HOX2_SHARE})
endif()

set(HOX2_APP_ID ua.hox2.Hox2)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${HOX2_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${HOX2_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${HOX2_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${HOX2_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/hox2-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME hox2.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/hox2.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The manual page, compressed as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/packaging/hox2.1.in ${CMAKE_CURRENT_BINARY_DIR}/hox2.1 @ONLY)
set(HOX2_MAN_GZ ${CMAKE_CURRENT_BINARY_DIR}/hox2.1.gz)
add_custom_command(OUTPUT ${HOX2_MAN_GZ}
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_BINARY_DIR}/hox2.1 > ${HOX2_MAN_GZ}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/hox2.1 VERBATIM)
add_custom_target(hox2_manpage ALL DEPENDS ${HOX2_MAN_GZ})
install(FILES ${HOX2_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: its runtime dependencies come from the shared
# libraries the program links (dpkg-shlibdeps), plus the Qt plugins it loads
# by name and the fonts its templates use.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hox2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Hox2 <support@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Accounting of financial support for a land-survey office")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Invoices with their agreements and acts, price lists with VAT, land plots,\n payment orders, tax invoices, reports and statistical forms; an embedded\n database or an office PostgreSQL server.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, qt6-qpa-plugins, fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "postgresql-client, gnome-keyring | kwalletmanager, qt6-translations-l10n")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
