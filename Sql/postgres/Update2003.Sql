-- Upgrade: the VAT payer number of a firm holds 20 characters.
ALTER TABLE Firm ADD COLUMN IF NOT EXISTS ID_Taxpdv varchar(20);
ALTER TABLE Firm ALTER COLUMN ID_Taxpdv TYPE varchar(20);
