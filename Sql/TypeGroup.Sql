-- Groups of service.
CREATE TABLE TypeGroup (
  ID_TypeGroup int,
  Name         varchar(250),
  CONSTRAINT PR_TypeGroup PRIMARY KEY (ID_TypeGroup)
);
