# Bank account numbers: IBAN check, bank code of a Ukrainian IBAN.
target_sources(hox2core PRIVATE reference/Iban.h reference/Iban.cpp)
