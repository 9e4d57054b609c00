# The document search: the searches and their indexes live with the logic,
# the search window, the quick search and the month choice with the windows.
target_sources(hox2core PRIVATE documents/DocumentSearch.h documents/DocumentSearch.cpp)
target_sources(hox2ui PRIVATE documents/SeekScore.h documents/SeekScore.cpp)
