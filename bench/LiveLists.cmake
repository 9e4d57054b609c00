# Several workstations: the cost of the stale-row check on a save and the
# time a save takes to reach another workstation's list.
add_executable(bench_livelists bench_livelists.cpp)
target_link_libraries(bench_livelists PRIVATE hox2_benchsupport)
