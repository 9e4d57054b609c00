-- Rules granted to a group.
CREATE TABLE RoleLnk (
  ID_Role     int NOT NULL,
  ID_TypeRole int NOT NULL,
  ID_RoleLnk {{AUTOKEY KY_RoleLnk}},
  CONSTRAINT PR_RoleLnk UNIQUE (ID_Role, ID_TypeRole)
);

-- Group 1 holds every rule the program knows.
INSERT INTO RoleLnk (ID_Role, ID_TypeRole)
  SELECT 1, r.column1 FROM (VALUES (60), (90), (91), (92), (93), (94), (95), (96), (97)) AS r
  WHERE NOT EXISTS (SELECT 1 FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = r.column1);
