# A long working session: every list and editor opened ten times, with the
# memory of each round.
add_executable(bench_longsession bench_longsession.cpp)
target_link_libraries(bench_longsession PRIVATE hox2_benchsupport hox2ui)
target_compile_definitions(bench_longsession PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
