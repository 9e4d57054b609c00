-- Invoices paid by a payment order.
CREATE TABLE PaymentLnk (
  ID_Payment int,
  ID_Score   int NOT NULL,
  Created    {{DATETIME}},
  Edited     {{DATETIME}},
  ID_PaymentLnk {{AUTOKEY KY_PaymentLnk}}
);
CREATE INDEX SE_PaymentLnk ON PaymentLnk (ID_Payment, ID_Score);
CREATE INDEX SE_PaymentLnk_Score ON PaymentLnk (ID_Score);
