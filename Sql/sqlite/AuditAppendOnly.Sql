-- The audit log is only appended to: a change or a removal of an entry is
-- refused. The forced copy of a database into this file, which replaces all
-- its rows, takes these triggers away for its transaction and makes them
-- again. Run when the last trigger is missing; changes nothing the second time.
CREATE TRIGGER IF NOT EXISTS EventEdit_KeepUpdate BEFORE UPDATE ON EventEdit BEGIN
  SELECT RAISE(ABORT, 'hox2: the audit log EventEdit is only appended to');
END;
CREATE TRIGGER IF NOT EXISTS EventEdit_KeepDelete BEFORE DELETE ON EventEdit BEGIN
  SELECT RAISE(ABORT, 'hox2: the audit log EventEdit is only appended to');
END;
