-- Groups of users.
CREATE TABLE Role (
  ID_Role {{AUTOKEY PR_Role}},
  Name    varchar(100),
  Note    varchar(250)
);

-- Group 1: the administrators.
INSERT INTO Role (ID_Role, Name, Note) SELECT 1, 'Адміністратори', 'Адміністратори програми: усі права'
  WHERE NOT EXISTS (SELECT 1 FROM Role WHERE ID_Role = 1);
--@postgres
-- Rows put in with their own keys: the server numbers on after the largest.
SELECT setval(pg_get_serial_sequence('role', 'id_role'), (SELECT max(ID_Role) FROM Role));
--@end
