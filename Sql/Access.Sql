-- Users of the program, one row per server login.
CREATE TABLE Access (
  ID_Access  {{AUTOKEY PR_Access}},
  ID_Status  int,
  ID_Role    int,
  Login      varchar(20),
  Password   varchar(20),
  Name       varchar(200),
  DateCreate {{DATETIME}},
  DateEdit   {{DATETIME}}
);

-- The installation's own login "sa": an active administrator.
INSERT INTO Access (ID_Access, ID_Status, ID_Role, Login, Name, DateCreate, DateEdit)
  SELECT 1, 1, 1, 'sa', 'Адміністратор', {{NOW}}, {{NOW}}
  WHERE NOT EXISTS (SELECT 1 FROM Access WHERE lower(Login) = 'sa');
--@postgres
-- Rows put in with their own keys: the server numbers on after the largest.
SELECT setval(pg_get_serial_sequence('access', 'id_access'), (SELECT max(ID_Access) FROM Access));
--@end
