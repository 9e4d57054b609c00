-- Rows of the reports of form 9; the closing advances are computed by the server.
CREATE TABLE ScoreStat9 (
  ID_ScoreLst9    int NOT NULL,
  ID_TypePrice    int NOT NULL,
  ID_TypeCategory int NOT NULL,
  ID_TypePay      int NOT NULL,
  ID_TypeTax      int NOT NULL,
  Kol_First       float,
  Sum_First       float,
  Kol_Take        float,
  Sum_Take        float,
  Kol_Pay         float,
  Sum_Pay         float,
  Kol_Last        float GENERATED ALWAYS AS (coalesce(Kol_First, 0) - coalesce(Kol_Take, 0) + coalesce(Kol_Pay, 0)) STORED,
  Sum_Last        float GENERATED ALWAYS AS (coalesce(Sum_First, 0) - coalesce(Sum_Take, 0) + coalesce(Sum_Pay, 0)) STORED,
  ID_ScoreStat9 INTEGER CONSTRAINT KY_ScoreStat9 PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX SE_ScoreStat9 ON ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax);
