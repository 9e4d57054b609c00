# Lists that follow what other workstations save, on the shared server.
target_sources(hox2core PRIVATE data/LiveLists.h data/LiveLists.cpp)
