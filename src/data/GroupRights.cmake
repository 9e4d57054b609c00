# The groups' rights enforced by the database, and the append-only audit log.
target_sources(hox2core PRIVATE data/GroupRights.h data/GroupRights.cpp)
