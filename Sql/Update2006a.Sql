-- Upgrade of the audit log, 1 of 4: the sessions the entries belong to.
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
