-- The data of the electronic tax invoices: the code of the tax office where
-- a firm is registered (four digits: region and district), and of every
-- priced service its classification code (ДКПП) and the code of its unit.
ALTER TABLE Firm ADD Tax_Office varchar(4);
ALTER TABLE Price ADD Code_Dkpp varchar(20);
ALTER TABLE Price ADD Unit_Code varchar(4);
