# The payment QR code, printed and read back from the rendered page.
hox2_test(tst_paymentqr)
