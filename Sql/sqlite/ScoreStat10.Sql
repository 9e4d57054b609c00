-- Rows of the reports of form 10, one per structural subdivision.
CREATE TABLE ScoreStat10 (
  ID_ScoreLst10 int NOT NULL,
  ID_ScoreStamp int NOT NULL,
  Name          varchar(250),
  IKN           varchar(30),
  Operator      int,
  SumPrice1     float,
  SumPrice2     float,
  SumPrice3     float,
  SumPrice4     float,
  SumPrice5     float,
  ID_ScoreStat10 INTEGER CONSTRAINT KY_ScoreStat10 PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX SE_ScoreStat10 ON ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp);
