-- Sessions of the program: one row per start, closed at an orderly end. Also
-- the first upgrade of the audit log (Update2006a.Sql): made when missing.
CREATE TABLE IF NOT EXISTS EventUser (
  ID_EventUser {{AUTOKEY PR_EventUser}},
  ID_Access    int,
  OS           varchar(100),
  Computer     varchar(20),
  Screen       varchar(20),
  Login        varchar(20),
  Name         varchar(100),
  DateIn       {{DATETIME}},
  DateOut      {{DATETIME}}
);
