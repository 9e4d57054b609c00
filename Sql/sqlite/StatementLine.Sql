-- Lines of bank statements made into payment orders, by the bank's
-- reference: a line is never imported twice.
CREATE TABLE StatementLine (
  ID_StatementLine INTEGER CONSTRAINT PR_StatementLine PRIMARY KEY AUTOINCREMENT,
  BankRef          varchar(100) NOT NULL,
  ID_Payment       int,
  LineDate         datetime,
  Summ             float,
  Created          datetime
);
CREATE UNIQUE INDEX SE_StatementLine_Ref ON StatementLine (BankRef);
CREATE INDEX SE_StatementLine_Payment ON StatementLine (ID_Payment);
