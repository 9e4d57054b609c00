-- Upgrade of the audit log, 2 of 4: the entries about the documents.
CREATE TABLE IF NOT EXISTS EventEdit (
  ID_EventEdit INTEGER CONSTRAINT PR_EventEdit PRIMARY KEY AUTOINCREMENT,
  ID_EventUser int,
  DateEdit     datetime,
  ID_TypeEvent int,
  ID_Code      int,
  TableName    varchar(20),
  Note         varchar(200)
);
