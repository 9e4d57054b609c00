-- Price lists ("Збірник"): groups of rates for works and services.
CREATE TABLE PriceList (
  ID_PriceList {{AUTOKEY PR_PriceList}},
  ListDate     {{DATETIME}},
  Number       varchar(50),
  Name         varchar(250),
  Note         varchar(250),
  Created      {{DATETIME}},
  Edited       {{DATETIME}}
);
