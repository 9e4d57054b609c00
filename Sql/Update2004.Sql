-- Upgrade: the document on which the right to a land plot is based.
ALTER TABLE ScoreObj ADD Document varchar(250);
