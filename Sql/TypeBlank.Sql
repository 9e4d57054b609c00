-- Kinds of blank (read by report templates).
CREATE TABLE TypeBlank (
  ID_TypeBlank int,
  Name         varchar(200),
  CONSTRAINT PR_TypeBlank PRIMARY KEY (ID_TypeBlank)
);
