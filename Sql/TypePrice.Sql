-- Kinds of service of the price lists.
CREATE TABLE TypePrice (
  ID_TypePrice int,
  Name         varchar(250),
  CONSTRAINT PR_TypePrice PRIMARY KEY (ID_TypePrice)
);
