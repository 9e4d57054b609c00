-- Reference tables that come with the cadastre's schema and that the program
-- opens without creating them. Run once on a new database; safe to run again.

-- Kinds of position.
CREATE TABLE IF NOT EXISTS TypeWorking (
  ID_TypeWorking int,
  Name           varchar(200),
  Name2          varchar(200),
  Name3          varchar(200),
  CONSTRAINT PR_TypeWorking PRIMARY KEY (ID_TypeWorking)
);

-- Kinds of settlement.
CREATE TABLE IF NOT EXISTS TypePlace (
  ID_TypePlace int,
  NameSmall    varchar(1),
  Name         varchar(50),
  CONSTRAINT PR_TypePlace PRIMARY KEY (ID_TypePlace)
);

-- Kinds of street.
CREATE TABLE IF NOT EXISTS TypeStreet (
  ID_TypeStreet int,
  Name          varchar(50),
  NameSmall     varchar(20),
  CONSTRAINT PR_TypeStreet PRIMARY KEY (ID_TypeStreet)
);

-- Kinds of registration.
CREATE TABLE IF NOT EXISTS TypeReg (
  ID_TypeReg int,
  Name       varchar(200),
  CONSTRAINT PR_TypeReg PRIMARY KEY (ID_TypeReg)
);

-- Forms of ownership.
CREATE TABLE IF NOT EXISTS TypeFirm (
  ID_TypeFirm int,
  Name        varchar(200),
  CONSTRAINT PR_TypeFirm PRIMARY KEY (ID_TypeFirm)
);

-- Kinds of cost.
CREATE TABLE IF NOT EXISTS TypeCost (
  ID_TypeCost int,
  NameSmall   varchar(1),
  Name        varchar(50),
  CONSTRAINT PR_TypeCost PRIMARY KEY (ID_TypeCost)
);

-- Kinds of legal document.
CREATE TABLE IF NOT EXISTS TypeLegal (
  ID_TypeLegal int,
  Groupe       varchar(10),
  Number       varchar(10),
  Name         varchar(255),
  CONSTRAINT PR_TypeLegal PRIMARY KEY (ID_TypeLegal)
);

-- Kinds of organisation.
CREATE TABLE IF NOT EXISTS TypeOrg (
  ID_TypeOrg int,
  Name       varchar(100),
  Type       {{BIT}},
  CONSTRAINT PR_TypeOrg PRIMARY KEY (ID_TypeOrg)
);

-- Kinds of decision.
CREATE TABLE IF NOT EXISTS TypeDec (
  ID_TypeDec int,
  Name       varchar(200),
  NameSmall1 varchar(5),
  NameSmall2 varchar(5),
  ID_TypeOrg int,
  Type       {{BIT}},
  CONSTRAINT PR_TypeDec PRIMARY KEY (ID_TypeDec)
);

-- Kinds of identity and founding documents.
CREATE TABLE IF NOT EXISTS TypeDoc (
  ID_TypeDoc int,
  Name       varchar(200),
  NameSmall1 varchar(5),
  NameSmall2 varchar(5),
  Serial     {{BIT}},
  Number     {{BIT}},
  Given      {{BIT}},
  CONSTRAINT PR_TypeDoc PRIMARY KEY (ID_TypeDoc)
);

-- Kinds of land.
CREATE TABLE IF NOT EXISTS TypeLand (
  ID_TypeLand int,
  Groupe      varchar(10),
  Number      varchar(10),
  Name        varchar(255),
  ID_Type     int,
  CONSTRAINT PR_TypeLand PRIMARY KEY (ID_TypeLand)
);

-- Kinds of limitation.
CREATE TABLE IF NOT EXISTS TypeLimit (
  ID_TypeLimit int,
  Groupe       varchar(10),
  Number       varchar(10),
  Name         varchar(255),
  CONSTRAINT PR_TypeLimit PRIMARY KEY (ID_TypeLimit)
);
CREATE INDEX IF NOT EXISTS SE_TypeLimit ON TypeLimit (Number);

-- Kinds of owner.
CREATE TABLE IF NOT EXISTS TypeOwner (
  ID_TypeOwner int,
  Number       varchar(5),
  Name         varchar(200),
  ID_TypeUser  {{BIT}},
  ID_TypeRight int,
  CONSTRAINT PR_TypeOwner PRIMARY KEY (ID_TypeOwner)
);
CREATE INDEX IF NOT EXISTS SE_TypeOwner ON TypeOwner (Number);

-- Kinds of person.
CREATE TABLE IF NOT EXISTS TypePerson (
  ID_TypePerson int,
  Groupe        varchar(10),
  Number        varchar(10),
  Name          varchar(255),
  CONSTRAINT PR_TypePerson PRIMARY KEY (ID_TypePerson)
);

-- Kinds of taking.
CREATE TABLE IF NOT EXISTS TypeTake (
  ID_TypeTake int,
  NameSmall   varchar(5),
  Name        varchar(255),
  CONSTRAINT PR_TypeTake PRIMARY KEY (ID_TypeTake)
);
CREATE INDEX IF NOT EXISTS SE_TypeTake ON TypeTake (NameSmall);

-- Kinds of servitude.
CREATE TABLE IF NOT EXISTS TypeServ (
  ID_TypeServ int,
  Name        varchar(200),
  CONSTRAINT PR_TypeServ PRIMARY KEY (ID_TypeServ)
);

-- Kinds of technical document.
CREATE TABLE IF NOT EXISTS TypeTech (
  ID_TypeTech int,
  Name        varchar(200),
  NameSmall   varchar(5),
  CONSTRAINT PR_TypeTech PRIMARY KEY (ID_TypeTech)
);
CREATE INDEX IF NOT EXISTS SE_TypeTech ON TypeTech (NameSmall);

-- Kinds of land use; keys given by the server.
CREATE TABLE IF NOT EXISTS TypeUses (
  ID_TypeUses {{AUTOKEY PR_TypeUses}},
  Groupe      varchar(10),
  Number      varchar(10),
  Name        varchar(255)
);
CREATE INDEX IF NOT EXISTS SE_TypeUses ON TypeUses (Number);

-- Letters of buildings.
CREATE TABLE IF NOT EXISTS TypeLitera (
  Litera varchar(5),
  CONSTRAINT PR_TypeLitera PRIMARY KEY (Litera)
);

-- Kinds of boundary point with their drawing.
CREATE TABLE IF NOT EXISTS TypePoint (
  ID_TypePoint int,
  Name         varchar(50),
  Note         varchar(200),
  PenColor     int,
  PenWidth     int,
  PenStyle     int,
  BrushColor   int,
  BrushStyle   int,
  TextSymbol   varchar(1),
  TextColor    int,
  TextStyle    int,
  TextFont     varchar(50),
  TextSize     int,
  Rotate       int,
  Scale        int,
  Visable      {{BIT}},
  Buffer       {{FLOAT}},
  MoveX        {{FLOAT}},
  MoveY        {{FLOAT}},
  CONSTRAINT PR_TypePoint PRIMARY KEY (ID_TypePoint)
);

-- Kinds of material.
CREATE TABLE IF NOT EXISTS TypeMat (
  ID_TypeMat int,
  Name       varchar(100),
  CONSTRAINT PR_TypeMat PRIMARY KEY (ID_TypeMat)
);

-- Kinds of engineering network.
CREATE TABLE IF NOT EXISTS TypeEng (
  ID_TypeEng int,
  Name       varchar(100),
  CONSTRAINT PR_TypeEng PRIMARY KEY (ID_TypeEng)
);

-- Kinds of room.
CREATE TABLE IF NOT EXISTS TypeRoom (
  ID_TypeRoom int,
  Name        varchar(100),
  CONSTRAINT PR_TypeRoom PRIMARY KEY (ID_TypeRoom)
);

-- Kinds of customer; keys given by the server.
CREATE TABLE IF NOT EXISTS TypeUser (
  ID_TypeUser {{AUTOKEY PR_TypeUser}},
  Name        varchar(100)
);

-- Kinds of customer: 1 and 2 natural persons, 3 and above legal entities.
INSERT INTO TypeUser (ID_TypeUser, Name) SELECT 1, 'Фізична особа'
  WHERE NOT EXISTS (SELECT 1 FROM TypeUser WHERE ID_TypeUser = 1);
INSERT INTO TypeUser (ID_TypeUser, Name) SELECT 2, 'Фізична особа - підприємець'
  WHERE NOT EXISTS (SELECT 1 FROM TypeUser WHERE ID_TypeUser = 2);
INSERT INTO TypeUser (ID_TypeUser, Name) SELECT 3, 'Юридична особа'
  WHERE NOT EXISTS (SELECT 1 FROM TypeUser WHERE ID_TypeUser = 3);
INSERT INTO TypeUser (ID_TypeUser, Name) SELECT 4, 'Державна або комунальна власність'
  WHERE NOT EXISTS (SELECT 1 FROM TypeUser WHERE ID_TypeUser = 4);
--@postgres
-- Rows put in with their own keys: the server numbers on after the largest.
SELECT setval(pg_get_serial_sequence('typeuser', 'id_typeuser'), (SELECT max(ID_TypeUser) FROM TypeUser));
--@end

-- Kinds of right.
CREATE TABLE IF NOT EXISTS TypeRight (
  ID_TypeRight int,
  Name         varchar(100),
  CONSTRAINT PR_TypeRight PRIMARY KEY (ID_TypeRight)
);

-- Kinds of act.
CREATE TABLE IF NOT EXISTS TypeAkt (
  ID_TypeAkt   {{AUTOKEY PR_TypeAkt}},
  ID_TypeLegal int,
  ID_TypeRight int,
  IS_MULTIPLE  {{BIT}},
  IS_DEVIDE    {{BIT}},
  ID_TypeUser  int,
  IS_FIRM      {{BIT}},
  IS_FOREIGN   {{BIT}}
);

-- Countries; keys given by the program.
CREATE TABLE IF NOT EXISTS Country (
  ID_Country int,
  Name       varchar(100),
  Flag       int,
  CONSTRAINT PR_Country PRIMARY KEY (ID_Country)
);

-- Areas (oblasts); codes typed by the user.
CREATE TABLE IF NOT EXISTS Area (
  ID_Area    int,
  Name       varchar(100),
  NameSmall  varchar(5),
  Length     {{FLOAT}},
  Time       {{DATETIME}},
  Rda_Firm   int,
  Rda_People int,
  Lnd_Firm   int,
  Lnd_People int,
  CONSTRAINT PR_Area PRIMARY KEY (ID_Area)
);

-- Districts and cities of an area.
CREATE TABLE IF NOT EXISTS Region (
  ID_Area    int NOT NULL,
  ID_Region  int NOT NULL,
  Name       varchar(100),
  Length     {{FLOAT}},
  Time       {{DATETIME}},
  Rda_Firm   int,
  Rda_People int,
  Lnd_Firm   int,
  Lnd_People int,
  Cad_Firm   int,
  Cad_People int,
  Med_Firm   int,
  Med_People int,
  Nat_Firm   int,
  Nat_People int,
  Cul_Firm   int,
  Cul_People int,
  Fin_Firm   int,
  Fin_People int,
  Region_Key {{AUTOKEY KY_Region}},
  CONSTRAINT PR_Region UNIQUE (ID_Area, ID_Region)
);

-- Councils of a district; keys given by the program.
CREATE TABLE IF NOT EXISTS Advice (
  ID_Code      int NOT NULL,
  ID_Area      int NOT NULL,
  ID_Region    int NOT NULL,
  ID_Advice    int NOT NULL,
  Name         varchar(100),
  ID_TypePlace varchar(1),
  Length       {{FLOAT}},
  Time         {{DATETIME}},
  Rda_Firm     int,
  Rda_People   int,
  CONSTRAINT PR_Advice PRIMARY KEY (ID_Code)
);
CREATE INDEX IF NOT EXISTS SE_Advice ON Advice (ID_Area, ID_Region, Name);

-- Settlements of a council; keys given by the program.
CREATE TABLE IF NOT EXISTS Place (
  ID_Code      int NOT NULL,
  ID_Area      int NOT NULL,
  ID_Region    int NOT NULL,
  ID_Advice    int,
  ID_Place     int NOT NULL,
  Name         varchar(100),
  ID_TypePlace varchar(1),
  Length       {{FLOAT}},
  Time         {{DATETIME}},
  Rda_Firm     int,
  Rda_People   int,
  CONSTRAINT PR_Place PRIMARY KEY (ID_Code)
);
CREATE INDEX IF NOT EXISTS SE_Place ON Place (ID_Advice);

-- Streets and passages of settlements; keys given by the server.
CREATE TABLE IF NOT EXISTS Street (
  ID_Street     {{AUTOKEY PR_Street}},
  ID_Kuatu      varchar(10),
  ID_TypeStreet int,
  NameStreet    varchar(100),
  NameWhom      varchar(100),
  ID_Index      varchar(20),
  Note          varchar(100)
);
CREATE INDEX IF NOT EXISTS SE_Street ON Street (ID_Kuatu, NameStreet);

-- Enterprises attached to a council, with their land figures.
CREATE TABLE IF NOT EXISTS Ksp (
  ID_Ksp     int,
  ID_Advice  int NOT NULL,
  ID_Firm    int NOT NULL,
  Name       varchar(200),
  Cost       {{FLOAT}},
  LandNum    {{FLOAT}},
  Area       {{FLOAT}},
  AreaOut    {{FLOAT}},
  People     int,
  PeopleOut  int,
  RezFond    {{FLOAT}},
  AreaZapas  {{FLOAT}},
  AreaRezerv {{FLOAT}},
  AreaRil    {{FLOAT}},
  CostRil    {{FLOAT}},
  AgroRil    {{FLOAT}},
  AreaPas    {{FLOAT}},
  CostPas    {{FLOAT}},
  AgroPas    {{FLOAT}},
  AreaSad    {{FLOAT}},
  CostSad    {{FLOAT}},
  AgroSad    {{FLOAT}},
  AreaSin    {{FLOAT}},
  CostSin    {{FLOAT}},
  AgroSin    {{FLOAT}},
  Pay        {{FLOAT}},
  Agro       {{FLOAT}},
  AbsInCome  {{FLOAT}},
  TimeCap    {{FLOAT}},
  CostGrain  {{FLOAT}},
  AreaPay    {{FLOAT}},
  CostPay    {{FLOAT}},
  CONSTRAINT PR_Ksp PRIMARY KEY (ID_Ksp)
);
CREATE INDEX IF NOT EXISTS SE_Ksp ON Ksp (ID_Advice);

-- Land uses; keys given by the server.
CREATE TABLE IF NOT EXISTS Uses (
  ID_Uses {{AUTOKEY PR_Uses}},
  Name    varchar(250)
);

-- Kinds of land use of a land use.
CREATE TABLE IF NOT EXISTS UsesLnk (
  ID_Uses     int NOT NULL,
  ID_TypeUses int NOT NULL,
  ID_UsesLnk {{AUTOKEY KY_UsesLnk}},
  CONSTRAINT PR_UsesLnk UNIQUE (ID_Uses, ID_TypeUses)
);

-- Fields of the export files.
CREATE TABLE IF NOT EXISTS Export (
  Name      varchar(10),
  DataBase  varchar(20),
  FieldName varchar(20),
  Note      varchar(250),
  Size      int,
  Flag      varchar(1),
  ID_Export {{AUTOKEY KY_Export}}
);
CREATE INDEX IF NOT EXISTS PR_Export ON Export (Name, DataBase, FieldName);
CREATE INDEX IF NOT EXISTS SE_Export ON Export (DataBase, FieldName);

-- Natural persons; keys given by the server.
CREATE TABLE IF NOT EXISTS People (
  ID_People    {{AUTOKEY PR_People}},
  Family       varchar(200) NOT NULL,
  Family2      varchar(200),
  Family3      varchar(200),
  ID_Country   int,
  ID_Street    int,
  Num_House    varchar(20),
  Num_GrpHouse varchar(20),
  Num_Flat     varchar(20),
  Address      varchar(200),
  Phone        varchar(50),
  Citizenship  int,
  Pas_Serial   varchar(5),
  Pas_Number   varchar(20),
  Pas_Date     {{DATETIME}},
  Pas_Take     varchar(200),
  DateBirthes  {{DATETIME}},
  ID_Kuatu     varchar(10),
  ID_TypeDoc   int,
  Taxcode      varchar(12),
  Numdriver    varchar(20),
  EMail        varchar(100)
);
CREATE INDEX IF NOT EXISTS SE_People_ID ON People (Taxcode);
CREATE INDEX IF NOT EXISTS SE_People_Name ON People (Family);

-- Legal persons; keys given by the server.
CREATE TABLE IF NOT EXISTS Firm (
  ID_Firm        {{AUTOKEY PR_Firm}},
  Name_Who       varchar(200) NOT NULL,
  Name_Small     varchar(100),
  Name_Whom      varchar(200),
  Name_Towhom    varchar(200),
  ID_Number      int,
  ID_Code        varchar(20),
  ID_Region      int,
  ID_Certificate int,
  PDV            int,
  ID_Ukud        varchar(10),
  ID_Kuatu       varchar(10),
  Address        varchar(200),
  Phone          varchar(100),
  Agreement      varchar(100),
  Citizenship    int,
  ID_TypeFirm    int,
  ID_TypeDoc     int,
  ID_Street      int,
  Num_House      varchar(20),
  Num_GrpHouse   varchar(20),
  Num_Flat       varchar(20),
  Date_Reg       {{DATETIME}},
  Num_Doc        varchar(20),
  License        varchar(200),
  ID_Taxpdv      varchar(20),
  Tax_Office     varchar(4),
  EMail          varchar(100)
);
CREATE INDEX IF NOT EXISTS SE_Firm_ID ON Firm (ID_Code);
CREATE INDEX IF NOT EXISTS SE_Firm_Name ON Firm (Name_Who);

-- Banks, keyed by their MFO code.
CREATE TABLE IF NOT EXISTS Bank (
  ID_Bank int,
  Name    varchar(200),
  Created {{DATETIME}},
  Edited  {{DATETIME}},
  CONSTRAINT PR_Bank PRIMARY KEY (ID_Bank)
);

-- Employments of people at firms; keys given by the server.
CREATE TABLE IF NOT EXISTS Working (
  ID_Working      {{AUTOKEY PR_Working}},
  ID_Firm         int NOT NULL,
  ID_People       int NOT NULL,
  ID_TypeWorking  int NOT NULL,
  ID_TypeActivity int,
  DateIn          {{DATETIME}},
  DateOut         {{DATETIME}}
);
CREATE INDEX IF NOT EXISTS SE_Working ON Working (ID_Firm, DateIn);

-- Bank accounts of firms; keys given by the server.
CREATE TABLE IF NOT EXISTS BankScore (
  ID_BankScore {{AUTOKEY PR_BankScore}},
  ID_Firm      int NOT NULL,
  ID_Bank      int NOT NULL,
  ID_Val       int,
  CountNumber  varchar(34) NOT NULL,
  Created      {{DATETIME}},
  Edited       {{DATETIME}}
);
CREATE INDEX IF NOT EXISTS SE_BankScore ON BankScore (ID_Firm, ID_Bank);
