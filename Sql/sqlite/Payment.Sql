-- Payment orders.
CREATE TABLE Payment (
  ID_Payment     INTEGER CONSTRAINT PR_Payment PRIMARY KEY AUTOINCREMENT,
  ID_TypeUser    int,
  ID_People      int,
  ID_Firm        int,
  ID_Bank        int,
  ID_BankScore   varchar(34),
  PaymentDate    datetime,
  Number         varchar(10),
  Note           varchar(250),
  Created        datetime,
  Edited         datetime,
  Summ           float,
  ID_TypePayment int,
  Firm_Name      varchar(250)
);
CREATE INDEX SE_Payment_Date ON Payment (PaymentDate);
CREATE INDEX SE_Payment_Firm ON Payment (ID_Firm, PaymentDate);
