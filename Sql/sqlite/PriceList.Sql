-- Price lists ("Збірник"): groups of rates for works and services.
CREATE TABLE PriceList (
  ID_PriceList INTEGER CONSTRAINT PR_PriceList PRIMARY KEY AUTOINCREMENT,
  ListDate     datetime,
  Number       varchar(50),
  Name         varchar(250),
  Note         varchar(250),
  Created      datetime,
  Edited       datetime
);
