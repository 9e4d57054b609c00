-- Fragments of numbers and names found anywhere in them, letter case not
-- counting: a trigram index of each document table's numbers and names
-- (<Table>Text, over the table's own rows), kept current by the table's
-- triggers. Run when the last trigger is missing; a second run rebuilds
-- the indexes from the tables and changes nothing else.

CREATE VIRTUAL TABLE IF NOT EXISTS ScoreText USING fts5(Score_Num, Agreement_Num, Akt_Num, Cust_Name, content='Score', content_rowid='ID_Score', tokenize='trigram');
INSERT INTO ScoreText (ScoreText) VALUES ('rebuild');
CREATE TRIGGER IF NOT EXISTS ScoreText_Insert AFTER INSERT ON Score BEGIN
  INSERT INTO ScoreText (rowid, Score_Num, Agreement_Num, Akt_Num, Cust_Name) VALUES (new.ID_Score, new.Score_Num, new.Agreement_Num, new.Akt_Num, new.Cust_Name);
END;
CREATE TRIGGER IF NOT EXISTS ScoreText_Delete AFTER DELETE ON Score BEGIN
  INSERT INTO ScoreText (ScoreText, rowid, Score_Num, Agreement_Num, Akt_Num, Cust_Name) VALUES ('delete', old.ID_Score, old.Score_Num, old.Agreement_Num, old.Akt_Num, old.Cust_Name);
END;
CREATE TRIGGER IF NOT EXISTS ScoreText_Update AFTER UPDATE OF ID_Score, Score_Num, Agreement_Num, Akt_Num, Cust_Name ON Score BEGIN
  INSERT INTO ScoreText (ScoreText, rowid, Score_Num, Agreement_Num, Akt_Num, Cust_Name) VALUES ('delete', old.ID_Score, old.Score_Num, old.Agreement_Num, old.Akt_Num, old.Cust_Name);
  INSERT INTO ScoreText (rowid, Score_Num, Agreement_Num, Akt_Num, Cust_Name) VALUES (new.ID_Score, new.Score_Num, new.Agreement_Num, new.Akt_Num, new.Cust_Name);
END;

CREATE VIRTUAL TABLE IF NOT EXISTS PaymentText USING fts5(Number, Firm_Name, content='Payment', content_rowid='ID_Payment', tokenize='trigram');
INSERT INTO PaymentText (PaymentText) VALUES ('rebuild');
CREATE TRIGGER IF NOT EXISTS PaymentText_Insert AFTER INSERT ON Payment BEGIN
  INSERT INTO PaymentText (rowid, Number, Firm_Name) VALUES (new.ID_Payment, new.Number, new.Firm_Name);
END;
CREATE TRIGGER IF NOT EXISTS PaymentText_Delete AFTER DELETE ON Payment BEGIN
  INSERT INTO PaymentText (PaymentText, rowid, Number, Firm_Name) VALUES ('delete', old.ID_Payment, old.Number, old.Firm_Name);
END;
CREATE TRIGGER IF NOT EXISTS PaymentText_Update AFTER UPDATE OF ID_Payment, Number, Firm_Name ON Payment BEGIN
  INSERT INTO PaymentText (PaymentText, rowid, Number, Firm_Name) VALUES ('delete', old.ID_Payment, old.Number, old.Firm_Name);
  INSERT INTO PaymentText (rowid, Number, Firm_Name) VALUES (new.ID_Payment, new.Number, new.Firm_Name);
END;

CREATE VIRTUAL TABLE IF NOT EXISTS TaxBlankText USING fts5(Number, Cust_Name, content='TaxBlank', content_rowid='ID_TaxBlank', tokenize='trigram');
INSERT INTO TaxBlankText (TaxBlankText) VALUES ('rebuild');
CREATE TRIGGER IF NOT EXISTS TaxBlankText_Insert AFTER INSERT ON TaxBlank BEGIN
  INSERT INTO TaxBlankText (rowid, Number, Cust_Name) VALUES (new.ID_TaxBlank, new.Number, new.Cust_Name);
END;
CREATE TRIGGER IF NOT EXISTS TaxBlankText_Delete AFTER DELETE ON TaxBlank BEGIN
  INSERT INTO TaxBlankText (TaxBlankText, rowid, Number, Cust_Name) VALUES ('delete', old.ID_TaxBlank, old.Number, old.Cust_Name);
END;
CREATE TRIGGER IF NOT EXISTS TaxBlankText_Update AFTER UPDATE OF ID_TaxBlank, Number, Cust_Name ON TaxBlank BEGIN
  INSERT INTO TaxBlankText (TaxBlankText, rowid, Number, Cust_Name) VALUES ('delete', old.ID_TaxBlank, old.Number, old.Cust_Name);
  INSERT INTO TaxBlankText (rowid, Number, Cust_Name) VALUES (new.ID_TaxBlank, new.Number, new.Cust_Name);
END;
