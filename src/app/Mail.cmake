# Documents by e-mail: the mail settings, the message and its delivery over
# SMTP (no widgets), the document's PDF and letter, and their windows.
target_sources(hox2core PRIVATE
  app/Mail.h
  app/Mail.cpp
  reports/DocumentMail.h
  reports/DocumentMail.cpp
)
target_sources(hox2ui PRIVATE reports/DocumentMailWindow.h reports/DocumentMailWindow.cpp)
