# The calculations of the statistical forms over ten years of an office.
add_executable(bench_forms bench_forms.cpp)
target_link_libraries(bench_forms PRIVATE hox2_benchsupport)
