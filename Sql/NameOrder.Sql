-- The indexes the lists of people, firms and streets read in the order of
-- names, the collation "ukrainian" (the Ukrainian alphabet, letter case and
-- the apostrophe counting only after the letters). Run when they are
-- missing; changes nothing the second time.
CREATE INDEX IF NOT EXISTS SE_People_Order ON People (Family COLLATE ukrainian, ID_People);
CREATE INDEX IF NOT EXISTS SE_Firm_Order ON Firm (Name_Who COLLATE ukrainian, ID_Firm);
CREATE INDEX IF NOT EXISTS SE_Street_Order ON Street (ID_Kuatu, NameStreet COLLATE ukrainian, ID_Street);
