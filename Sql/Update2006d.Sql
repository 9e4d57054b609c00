-- Upgrade of the audit log, 4 of 4: the history of one document.
CREATE INDEX IF NOT EXISTS SE_EventEdit_Code ON EventEdit (TableName, ID_Code);
