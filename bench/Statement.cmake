# The matching of a bank statement over ten years of a busy office.
add_executable(bench_statement bench_statement.cpp)
target_link_libraries(bench_statement PRIVATE hox2_benchsupport hox2ui)
target_compile_definitions(bench_statement PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
