-- Upgrade: the dative form of the name of a position.
ALTER TABLE TypeWorking ADD Name2 varchar(200);
