-- Service lines of an invoice.
CREATE TABLE ScoreLnk (
  ID_ScoreLnk  {{AUTOKEY PR_ScoreLnk}},
  ID_Score     int NOT NULL,
  ID_PriceList int NOT NULL,
  ID_Price     int,
  ID_TypeTax   int,
  ID_TypePay   int,
  Kol          {{FLOAT}},
  Cena         {{FLOAT}},
  Summ         {{FLOAT}},
  Created      {{DATETIME}},
  Edited       {{DATETIME}},
  Price_Code   varchar(50),
  Price_Name   varchar(250),
  Price_Unit   varchar(20),
  Price_Cena   {{FLOAT}}
);
CREATE INDEX SE_ScoreLnk ON ScoreLnk (ID_Score, ID_Price);
