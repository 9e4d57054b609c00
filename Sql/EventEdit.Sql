-- Audit log of the documents: one row per creation, change, deletion or printing.
CREATE TABLE EventEdit (
  ID_EventEdit {{AUTOKEY PR_EventEdit}},
  ID_EventUser int,
  DateEdit     {{DATETIME}},
  ID_TypeEvent int,
  ID_Code      int,
  TableName    varchar(20),
  Note         varchar(200)
);
CREATE INDEX SE_EventEdit ON EventEdit (ID_EventUser, DateEdit);
CREATE INDEX SE_EventEdit_Code ON EventEdit (TableName, ID_Code);
