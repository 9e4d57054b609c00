# The search windows of the people and firm lists.
target_sources(hox2ui PRIVATE reference/SeekWindows.h reference/SeekWindows.cpp)
