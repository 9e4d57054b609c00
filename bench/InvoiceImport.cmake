# The import of invoices from a spreadsheet over ten years of a busy office.
add_executable(bench_invoiceimport bench_invoiceimport.cpp)
target_link_libraries(bench_invoiceimport PRIVATE hox2_benchsupport hox2ui)
target_compile_definitions(bench_invoiceimport PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
