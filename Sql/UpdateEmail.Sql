-- The e-mail address of people and firms, where documents are sent.
ALTER TABLE People ADD EMail varchar(100);
ALTER TABLE Firm ADD EMail varchar(100);
