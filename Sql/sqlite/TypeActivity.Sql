-- Bases on which a person acts for a firm; keys given by the server.
CREATE TABLE TypeActivity (
  ID_TypeActivity INTEGER CONSTRAINT PR_TypeActivity PRIMARY KEY AUTOINCREMENT,
  Name_Who        varchar(250),
  Name_Whom       varchar(250)
);
