-- The indexes the document lists read when sorted by customer or payer, in
-- the order of names (the collation "ukrainian"). Run when they are missing;
-- changes nothing the second time.
CREATE INDEX IF NOT EXISTS SE_Score_Order ON Score (Cust_Name COLLATE ukrainian, ID_Score);
CREATE INDEX IF NOT EXISTS SE_Payment_Order ON Payment (Firm_Name COLLATE ukrainian, ID_Payment);
CREATE INDEX IF NOT EXISTS SE_TaxBlank_Order ON TaxBlank (Cust_Name COLLATE ukrainian, ID_TaxBlank);
