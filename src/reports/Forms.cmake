# The statistical forms 10 and 9: their calculations with the logic, their
# windows with the interface.
target_sources(hox2core PRIVATE
  reports/FormRun.h
  reports/FormRun.cpp
  reports/Form10.h
  reports/Form10.cpp
  reports/Form9.h
  reports/Form9.cpp
)
target_sources(hox2ui PRIVATE
  reports/FormEditors.h
  reports/StatFormWindow.h
  reports/StatFormWindow.cpp
  reports/Form10Window.h
  reports/Form10Window.cpp
  reports/Form9Window.h
  reports/Form9Window.cpp
)
