# The report engine: a 1 000-page list laid out and written to PDF.
add_executable(bench_report bench_report.cpp)
target_link_libraries(bench_report PRIVATE hox2_benchsupport)
