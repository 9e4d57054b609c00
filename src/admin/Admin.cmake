# Users, groups and rules: the logic with the library, the windows with the
# interface.
target_sources(hox2core PRIVATE admin/Administration.h admin/Administration.cpp)
target_sources(hox2ui PRIVATE
  admin/AdminEditors.h
  admin/AdminEditors.cpp
  admin/FAdmin.h
  admin/FAdmin.cpp
)
