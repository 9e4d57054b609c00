-- Structural subdivisions of the registrar; codes typed by the user.
CREATE TABLE ScoreStamp (
  ID_ScoreStamp int,
  Name          varchar(250),
  IKN           varchar(30),
  Operator      int,
  Created       {{DATETIME}},
  Edited        {{DATETIME}},
  CONSTRAINT PR_ScoreStamp PRIMARY KEY (ID_ScoreStamp)
);
