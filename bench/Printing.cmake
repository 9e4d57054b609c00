# The printed documents over ten years of an office.
add_executable(bench_documents bench_documents.cpp)
target_link_libraries(bench_documents PRIVATE hox2_benchsupport)
target_compile_definitions(bench_documents PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
