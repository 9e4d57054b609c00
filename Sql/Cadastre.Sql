-- The land cadastre's tables, read and never written by the program (only the
-- columns it reads). Run once on a new database; safe to run again.

-- Land plots.
CREATE TABLE IF NOT EXISTS Object (
  ID_Object {{AUTOKEY PR_Object}},
  IKN       varchar(30),
  Address   varchar(200),
  Area      {{FLOAT}}
);
CREATE INDEX IF NOT EXISTS SE_Object_IKN ON Object (IKN);

-- Subjects of right of a plot.
CREATE TABLE IF NOT EXISTS UserRec (
  ID_User      {{AUTOKEY PR_UserRec}},
  ID_Object    int,
  ID_TypeOwner int,
  ID_Type      int,
  NameUser     varchar(200)
);
CREATE INDEX IF NOT EXISTS SE_UserRec_Object ON UserRec (ID_Object);

-- Polygons of a plot.
CREATE TABLE IF NOT EXISTS Polygon (
  ID_Polygon {{AUTOKEY PR_Polygon}},
  ID_Object  int
);
CREATE INDEX IF NOT EXISTS SE_Polygon_Object ON Polygon (ID_Object);

-- Points of a polygon.
CREATE TABLE IF NOT EXISTS Point (
  ID_Point   {{AUTOKEY PR_Point}},
  ID_Polygon int
);
CREATE INDEX IF NOT EXISTS SE_Point_Polygon ON Point (ID_Polygon);
