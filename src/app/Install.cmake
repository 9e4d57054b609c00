# Where the program finds its files (a program folder, or an installation with
# the user's data folder), the command line and the windowless backup.
include(GNUInstallDirs)
target_sources(hox2core PRIVATE
  app/CommandLine.h
  app/CommandLine.cpp
  app/BackupCommand.h
  app/BackupCommand.cpp
)
target_compile_definitions(hox2core PRIVATE
  HOX2_SHARE_DIR="${CMAKE_INSTALL_FULL_DATADIR}/hox2")
# The orderly close at the end of the desktop session.
target_sources(hox2ui PRIVATE app/Ending.h app/Ending.cpp)
