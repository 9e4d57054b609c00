-- Kinds of status with their sums (read by report templates); keys given by the program.
CREATE TABLE TypeStatus (
  ID_TypeStatus int,
  Name          varchar(100),
  RegCardSum    float,
  TechDocSum    float,
  GosAktSum     float,
  CONSTRAINT PR_TypeStatus PRIMARY KEY (ID_TypeStatus)
);
