-- Categories of service.
CREATE TABLE TypeCategory (
  ID_TypeCategory int,
  Name            varchar(250),
  CONSTRAINT PR_TypeCategory PRIMARY KEY (ID_TypeCategory)
);
