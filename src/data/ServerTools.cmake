# Several workstations: setting up the server, copying a database between the
# embedded file and the server, backups; the commands of the command line
# with the logic, the windows with the interface.
target_sources(hox2core PRIVATE
  data/ServerSetup.h
  data/ServerSetup.cpp
  data/DatabaseCopy.h
  data/DatabaseCopy.cpp
  data/DatabaseCopyValues.h
  data/DatabaseCopyValues.cpp
  data/DatabaseCopyClients.h
  data/Backup.h
  data/Backup.cpp
  app/ServerCommands.h
  app/ServerCommands.cpp
)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
target_link_libraries(hox2core PRIVATE PkgConfig::LIBPQ)
target_sources(hox2ui PRIVATE app/ServerTools.h app/ServerTools.cpp)
