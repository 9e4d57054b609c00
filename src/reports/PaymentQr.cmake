# The payment QR code of the invoices, with its script functions for the
# templates (logic, in hox2core).
target_sources(hox2core PRIVATE reports/PaymentQr.h reports/PaymentQr.cpp)
