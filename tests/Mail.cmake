# Documents by e-mail, delivered to an SMTP server the test runs on loopback
# (its certificate made by openssl), on both backends.
hox2_test(tst_mail)
target_link_libraries(tst_mail PRIVATE Qt6::Network)
# Its windows, driven through the widgets.
hox2_test(tst_mailwindow)
target_link_libraries(tst_mailwindow PRIVATE Qt6::Network)
