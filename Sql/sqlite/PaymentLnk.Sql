-- Invoices paid by a payment order.
CREATE TABLE PaymentLnk (
  ID_Payment int,
  ID_Score   int NOT NULL,
  Created    datetime,
  Edited     datetime,
  ID_PaymentLnk INTEGER CONSTRAINT KY_PaymentLnk PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX SE_PaymentLnk ON PaymentLnk (ID_Payment, ID_Score);
CREATE INDEX SE_PaymentLnk_Score ON PaymentLnk (ID_Score);
