-- Rules granted to a group.
CREATE TABLE RoleLnk (
  ID_Role     int NOT NULL,
  ID_TypeRole int NOT NULL,
  ID_RoleLnk {{AUTOKEY KY_RoleLnk}},
  CONSTRAINT PR_RoleLnk UNIQUE (ID_Role, ID_TypeRole)
);

-- Group 1 holds every rule the program knows.
INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT 1, 60
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = 60);
INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT 1, 90
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = 90);
INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT 1, 91
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = 91);
INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT 1, 92
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = 92);
INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT 1, 93
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = 93);
INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT 1, 94
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = 94);
INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT 1, 95
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = 95);
INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT 1, 96
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = 96);
INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT 1, 97
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = 97);
