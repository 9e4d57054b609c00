# The document search: its searches and indexes on both backends, its
# windows and the quick search of the main window through their widgets.
hox2_test(tst_documentsearch)
hox2_test(tst_seekscore)
