-- Lines of bank statements made into payment orders, by the bank's
-- reference: a line is never imported twice.
CREATE TABLE StatementLine (
  ID_StatementLine {{AUTOKEY PR_StatementLine}},
  BankRef          varchar(100) NOT NULL,
  ID_Payment       int,
  LineDate         {{DATETIME}},
  Summ             {{FLOAT}},
  Created          {{DATETIME}}
);
CREATE UNIQUE INDEX SE_StatementLine_Ref ON StatementLine (BankRef);
CREATE INDEX SE_StatementLine_Payment ON StatementLine (ID_Payment);
