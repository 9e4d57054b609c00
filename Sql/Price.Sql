-- Priced services of the price lists.
CREATE TABLE Price (
  ID_Price        int NOT NULL,
  ID_PriceList    int,
  ID_TypePrice    int,
  ID_TypeCategory int,
  Number          varchar(10),
  Name            varchar(250),
  NamePrint       varchar(250),
  Unit            varchar(20),
  Cena            {{FLOAT}},
  Created         {{DATETIME}},
  Edited          {{DATETIME}},
  ID_TypePay      int,
  ID_TypeTax      int,
  ID_TypeGroup    int,
  Code_Dkpp       varchar(20),
  Unit_Code       varchar(4),
  Price_Key {{AUTOKEY KY_Price}}
);
CREATE INDEX SE_Price ON Price (ID_PriceList, ID_Price);
CREATE INDEX SE_Price_ID ON Price (ID_Price);
