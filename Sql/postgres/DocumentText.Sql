-- Fragments of numbers and names found anywhere in them, letter case not
-- counting (ILIKE '%...%'): trigram indexes of the document tables' numbers
-- and names (the extension pg_trgm, shipped with the server). Run when the
-- last index is missing; changes nothing the second time.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX IF NOT EXISTS SE_Score_ScoreNumText ON Score USING gin (Score_Num gin_trgm_ops);
CREATE INDEX IF NOT EXISTS SE_Score_AgreementNumText ON Score USING gin (Agreement_Num gin_trgm_ops);
CREATE INDEX IF NOT EXISTS SE_Score_AktNumText ON Score USING gin (Akt_Num gin_trgm_ops);
CREATE INDEX IF NOT EXISTS SE_Score_CustNameText ON Score USING gin (Cust_Name gin_trgm_ops);
CREATE INDEX IF NOT EXISTS SE_Payment_NumberText ON Payment USING gin (Number gin_trgm_ops);
CREATE INDEX IF NOT EXISTS SE_Payment_FirmNameText ON Payment USING gin (Firm_Name gin_trgm_ops);
CREATE INDEX IF NOT EXISTS SE_TaxBlank_NumberText ON TaxBlank USING gin (Number gin_trgm_ops);
CREATE INDEX IF NOT EXISTS SE_TaxBlank_CustNameText ON TaxBlank USING gin (Cust_Name gin_trgm_ops);
