-- Rows of the reports of form 9; the closing advances are computed by the server.
CREATE TABLE ScoreStat9 (
  ID_ScoreLst9    int NOT NULL,
  ID_TypePrice    int NOT NULL,
  ID_TypeCategory int NOT NULL,
  ID_TypePay      int NOT NULL,
  ID_TypeTax      int NOT NULL,
  Kol_First       {{FLOAT}},
  Sum_First       {{FLOAT}},
  Kol_Take        {{FLOAT}},
  Sum_Take        {{FLOAT}},
  Kol_Pay         {{FLOAT}},
  Sum_Pay         {{FLOAT}},
  Kol_Last        {{FLOAT}} GENERATED ALWAYS AS (coalesce(Kol_First, 0) - coalesce(Kol_Take, 0) + coalesce(Kol_Pay, 0)) STORED,
  Sum_Last        {{FLOAT}} GENERATED ALWAYS AS (coalesce(Sum_First, 0) - coalesce(Sum_Take, 0) + coalesce(Sum_Pay, 0)) STORED,
  ID_ScoreStat9 {{AUTOKEY KY_ScoreStat9}}
);
CREATE INDEX SE_ScoreStat9 ON ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax);
