-- Users of the program, one row per server login.
CREATE TABLE Access (
  ID_Access  INTEGER CONSTRAINT PR_Access PRIMARY KEY AUTOINCREMENT,
  ID_Status  int,
  ID_Role    int,
  Login      varchar(20),
  Password   varchar(20),
  Name       varchar(200),
  DateCreate datetime,
  DateEdit   datetime
);

-- The installation's own login "sa": an active administrator.
INSERT INTO Access (ID_Access, ID_Status, ID_Role, Login, Name, DateCreate, DateEdit)
  SELECT 1, 1, 1, 'sa', 'Адміністратор', strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime'), strftime('%Y-%m-%dT%H:%M:%f', 'now', 'localtime')
  WHERE NOT EXISTS (SELECT 1 FROM Access WHERE lower(Login) = 'sa');
