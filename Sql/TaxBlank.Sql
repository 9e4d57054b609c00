-- Tax invoices.
CREATE TABLE TaxBlank (
  ID_TaxBlank   {{AUTOKEY PR_TaxBlank}},
  Reg_Firm      int,
  Reg_People    int,
  Cust_TypeUser int,
  Cust_Firm     int,
  Cust_People   int,
  DatePrint     {{DATETIME}},
  Number        varchar(30),
  PDV           {{FLOAT}},
  Original      {{BIT}},
  Created       {{DATETIME}},
  Edited        {{DATETIME}},
  Cust_Name     varchar(250),
  Summ          {{FLOAT}}
);
CREATE INDEX SE_TaxBlank_Date ON TaxBlank (DatePrint);
