# The document search over ten years of a busy office.
add_executable(bench_search bench_search.cpp)
target_link_libraries(bench_search PRIVATE hox2_benchsupport)
target_compile_definitions(bench_search PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
