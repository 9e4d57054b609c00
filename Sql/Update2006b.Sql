-- Upgrade of the audit log, 2 of 4: the entries about the documents.
CREATE TABLE IF NOT EXISTS EventEdit (
  ID_EventEdit {{AUTOKEY PR_EventEdit}},
  ID_EventUser int,
  DateEdit     {{DATETIME}},
  ID_TypeEvent int,
  ID_Code      int,
  TableName    varchar(20),
  Note         varchar(200)
);
