-- Upgrade of the audit log, 3 of 4: the entries in the order of the log
-- (session, then time).
CREATE INDEX IF NOT EXISTS SE_EventEdit ON EventEdit (ID_EventUser, DateEdit);
