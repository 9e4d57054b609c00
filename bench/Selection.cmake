# The export of all land plots and the record selection over ten years of an
# office, each beside its bare statement.
add_executable(bench_export bench_export.cpp)
target_link_libraries(bench_export PRIVATE hox2_benchsupport)
