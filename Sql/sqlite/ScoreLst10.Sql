-- Reports of form 10 (receipts by territorial unit).
CREATE TABLE ScoreLst10 (
  ID_ScoreLst10 INTEGER CONSTRAINT PR_ScoreLst10 PRIMARY KEY AUTOINCREMENT,
  DateReport    datetime,
  Name          varchar(250),
  Created       datetime,
  Edited        datetime
);
