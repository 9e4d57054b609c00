-- Service lines of an invoice.
CREATE TABLE ScoreLnk (
  ID_ScoreLnk  INTEGER CONSTRAINT PR_ScoreLnk PRIMARY KEY AUTOINCREMENT,
  ID_Score     int NOT NULL,
  ID_PriceList int NOT NULL,
  ID_Price     int,
  ID_TypeTax   int,
  ID_TypePay   int,
  Kol          float,
  Cena         float,
  Summ         float,
  Created      datetime,
  Edited       datetime,
  Price_Code   varchar(50),
  Price_Name   varchar(250),
  Price_Unit   varchar(20),
  Price_Cena   float
);
CREATE INDEX SE_ScoreLnk ON ScoreLnk (ID_Score, ID_Price);
