# The report engine: template reading, page breaks, the script library on
# both backends, exports read back (pdftotext, zbarimg) link the logic only;
# printing, the preview and the template editor the windows; the script
# includes of templates with the editor's save, the windows too.
foreach(t tst_reportlayout tst_reportlibrary tst_reportoutput)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${t}.cpp)
    add_executable(${t} ${t}.cpp)
    target_link_libraries(${t} PRIVATE hox2core Qt6::Test)
    target_compile_definitions(${t} PRIVATE HOX2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${t} COMMAND ${t})
    set_tests_properties(${t} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endforeach()
hox2_test(tst_reportwindows)
hox2_test(tst_reportinclude)
