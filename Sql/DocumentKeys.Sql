-- The indexes the saving of documents and the monthly forms read: the next
-- invoice number, the price list of the last service line, invoices by the
-- date of their act. Run when they are missing; changes nothing the second
-- time.
CREATE INDEX IF NOT EXISTS SE_Score_Number ON Score (Number);
CREATE INDEX IF NOT EXISTS SE_ScoreLnk_PriceList ON ScoreLnk (ID_PriceList);
CREATE INDEX IF NOT EXISTS SE_Score_AktDate ON Score (Akt_Date);
