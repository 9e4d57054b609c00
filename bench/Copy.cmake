# Moving the ten-year database to the server and back, beside pg_dump/psql.
add_executable(bench_copy bench_copy.cpp)
target_link_libraries(bench_copy PRIVATE hox2_benchsupport)
target_compile_definitions(bench_copy PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
