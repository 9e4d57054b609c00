-- Kinds of invoice; keys typed by the user. Both the upgrade that adds the
-- table and its creation script.
CREATE TABLE TypeScore (
  ID_TypeScore int,
  Name         varchar(100),
  CONSTRAINT PR_TypeScore PRIMARY KEY (ID_TypeScore)
);
