-- Rows of the reports of form 10, one per structural subdivision.
CREATE TABLE ScoreStat10 (
  ID_ScoreLst10 int NOT NULL,
  ID_ScoreStamp int NOT NULL,
  Name          varchar(250),
  IKN           varchar(30),
  Operator      int,
  SumPrice1     {{FLOAT}},
  SumPrice2     {{FLOAT}},
  SumPrice3     {{FLOAT}},
  SumPrice4     {{FLOAT}},
  SumPrice5     {{FLOAT}},
  ID_ScoreStat10 {{AUTOKEY KY_ScoreStat10}}
);
CREATE INDEX SE_ScoreStat10 ON ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp);
