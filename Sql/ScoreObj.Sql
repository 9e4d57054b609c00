-- Land plots an invoice concerns.
CREATE TABLE ScoreObj (
  ID_ScoreObj {{AUTOKEY PR_ScoreObj}},
  ID_Score    int,
  ID_Object   int,
  ID_User     int,
  ID_TypeUser int,
  IKN         varchar(30),
  NameUser    varchar(250),
  Address     varchar(250),
  PointsCount int,
  Area        {{FLOAT}},
  Created     {{DATETIME}},
  Edited      {{DATETIME}},
  Summ        {{FLOAT}},
  ID_Firm     int,
  ID_People   int,
  Document    varchar(250)
);
CREATE INDEX SE_ScoreObj ON ScoreObj (ID_Score, NameUser);
CREATE INDEX SE_ScoreObj_IKN ON ScoreObj (IKN);
