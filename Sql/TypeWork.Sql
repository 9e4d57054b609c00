-- Kinds of work (read by report templates).
CREATE TABLE TypeWork (
  ID_TypeWork int,
  Name        varchar(200),
  CONSTRAINT PR_TypeWork PRIMARY KEY (ID_TypeWork)
);
