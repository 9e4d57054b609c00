-- Upgrade: the VAT payer number of a firm holds 20 characters. SQLite cannot
-- change a column's type: the column is made anew, its values kept.
ALTER TABLE Firm RENAME COLUMN ID_Taxpdv TO ID_Taxpdv_Old;
ALTER TABLE Firm ADD ID_Taxpdv varchar(20);
UPDATE Firm SET ID_Taxpdv = ID_Taxpdv_Old;
ALTER TABLE Firm DROP COLUMN ID_Taxpdv_Old;
