-- Groups of users.
CREATE TABLE Role (
  ID_Role INTEGER CONSTRAINT PR_Role PRIMARY KEY AUTOINCREMENT,
  Name    varchar(100),
  Note    varchar(250)
);

-- Group 1: the administrators.
INSERT INTO Role (ID_Role, Name, Note) SELECT 1, 'Адміністратори', 'Адміністратори програми: усі права'
  WHERE NOT EXISTS (SELECT 1 FROM Role WHERE ID_Role = 1);
