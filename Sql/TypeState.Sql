-- Kinds of state (read by report templates); keys given by the program.
CREATE TABLE TypeState (
  ID_TypeState int,
  Name         varchar(100),
  CONSTRAINT PR_TypeState PRIMARY KEY (ID_TypeState)
);
