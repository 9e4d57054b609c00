-- Payment orders.
CREATE TABLE Payment (
  ID_Payment     {{AUTOKEY PR_Payment}},
  ID_TypeUser    int,
  ID_People      int,
  ID_Firm        int,
  ID_Bank        int,
  ID_BankScore   varchar(34),
  PaymentDate    {{DATETIME}},
  Number         varchar(10),
  Note           varchar(250),
  Created        {{DATETIME}},
  Edited         {{DATETIME}},
  Summ           {{FLOAT}},
  ID_TypePayment int,
  Firm_Name      varchar(250)
);
CREATE INDEX SE_Payment_Date ON Payment (PaymentDate);
CREATE INDEX SE_Payment_Firm ON Payment (ID_Firm, PaymentDate);
