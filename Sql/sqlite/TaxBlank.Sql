-- Tax invoices.
CREATE TABLE TaxBlank (
  ID_TaxBlank   INTEGER CONSTRAINT PR_TaxBlank PRIMARY KEY AUTOINCREMENT,
  Reg_Firm      int,
  Reg_People    int,
  Cust_TypeUser int,
  Cust_Firm     int,
  Cust_People   int,
  DatePrint     datetime,
  Number        varchar(30),
  PDV           float,
  Original      bit,
  Created       datetime,
  Edited        datetime,
  Cust_Name     varchar(250),
  Summ          float
);
CREATE INDEX SE_TaxBlank_Date ON TaxBlank (DatePrint);
