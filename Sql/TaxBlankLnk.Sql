-- Payment orders a tax invoice is issued for.
CREATE TABLE TaxBlankLnk (
  ID_TaxBlank   int NOT NULL,
  ID_Payment    int NOT NULL,
  DateExecution {{DATETIME}},
  Created       {{DATETIME}},
  Edited        {{DATETIME}},
  ID_TaxBlankLnk {{AUTOKEY KY_TaxBlankLnk}}
);
CREATE INDEX SE_TaxBlankLnk ON TaxBlankLnk (ID_TaxBlank, ID_Payment);
CREATE INDEX SE_TaxBlankLnk_Payment ON TaxBlankLnk (ID_Payment);
