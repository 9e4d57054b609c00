-- Bases on which a person acts for a firm; keys given by the server.
CREATE TABLE TypeActivity (
  ID_TypeActivity {{AUTOKEY PR_TypeActivity}},
  Name_Who        varchar(250),
  Name_Whom       varchar(250)
);
