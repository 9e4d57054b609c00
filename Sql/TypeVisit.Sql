-- Kinds of visit (read by report templates).
CREATE TABLE TypeVisit (
  ID_TypeVisit int,
  Name         varchar(200),
  CONSTRAINT PR_TypeVisit PRIMARY KEY (ID_TypeVisit)
);
