-- Reports of form 9 (advances for services provided and paid).
CREATE TABLE ScoreLst9 (
  ID_ScoreLst9 INTEGER CONSTRAINT PR_ScoreLst9 PRIMARY KEY AUTOINCREMENT,
  DateReport   datetime,
  Name         varchar(250),
  Created      datetime,
  Edited       datetime
);
