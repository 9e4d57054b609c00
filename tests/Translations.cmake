# The interface languages and the completeness of the Ukrainian translation.
hox2_test(tst_translations)
