# What is overdue: the lists read without widgets, their window and the
# report with the windows.
target_sources(hox2core PRIVATE reports/Overdue.h reports/Overdue.cpp)
target_sources(hox2ui PRIVATE reports/OverdueWindow.h reports/OverdueWindow.cpp)
