# A saved row goes to its place in the order of its list.
target_sources(hox2core PRIVATE data/DataViewPlace.cpp)
