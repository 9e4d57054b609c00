# Statements kept prepared on the embedded database within a transaction.
target_sources(hox2core PRIVATE data/StatementCache.h data/StatementCache.cpp)
