-- The indexes the document search and the quick search read: invoices by
-- their customer and by their number, land plots by their owner. Run when
-- they are missing; changes nothing the second time.
CREATE INDEX IF NOT EXISTS SE_Score_CustPeople ON Score (Cust_People);
CREATE INDEX IF NOT EXISTS SE_Score_CustFirm ON Score (Cust_Firm);
CREATE INDEX IF NOT EXISTS SE_ScoreObj_People ON ScoreObj (ID_People);
CREATE INDEX IF NOT EXISTS SE_ScoreObj_Firm ON ScoreObj (ID_Firm);
--@sqlite
-- Numbers beginning with a typed text: read in the order of characters.
CREATE INDEX IF NOT EXISTS SE_Score_Num ON Score (Score_Num);
--@end
--@postgres
-- Numbers and barcodes beginning with a typed text: read in the order of
-- characters, whatever the database's own order of texts.
CREATE INDEX IF NOT EXISTS SE_Score_BarcodeChars ON Score (Barcode COLLATE "C");
CREATE INDEX IF NOT EXISTS SE_Score_Num ON Score (Score_Num COLLATE "C");
--@end
