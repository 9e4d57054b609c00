# Texts shown whole: list titles, money in hryvnias and kopecks.
hox2_test(tst_wholetexts)
