-- Rule kinds that groups grant. Also the upgrade that brings the rights of
-- groups (Update2001.Sql): made when missing, the missing kinds put in.
CREATE TABLE IF NOT EXISTS TypeRole (
  ID_TypeRole {{AUTOKEY PR_TypeRole}},
  Name        varchar(100),
  Note        varchar(250)
);

-- The rule kinds the program knows by their keys: 60 the administration of
-- users, 90 to 97 the rights of a group. Only the missing ones are put in.
INSERT INTO TypeRole (ID_TypeRole, Name) SELECT 60, 'Администрирование доступа пользователей'
  WHERE NOT EXISTS (SELECT 1 FROM TypeRole WHERE ID_TypeRole = 60);
INSERT INTO TypeRole (ID_TypeRole, Name) SELECT 90, 'Редагування рахунків та угод'
  WHERE NOT EXISTS (SELECT 1 FROM TypeRole WHERE ID_TypeRole = 90);
INSERT INTO TypeRole (ID_TypeRole, Name) SELECT 91, 'Редагування платіжних доручень'
  WHERE NOT EXISTS (SELECT 1 FROM TypeRole WHERE ID_TypeRole = 91);
INSERT INTO TypeRole (ID_TypeRole, Name) SELECT 92, 'Редагування податкових накладних'
  WHERE NOT EXISTS (SELECT 1 FROM TypeRole WHERE ID_TypeRole = 92);
INSERT INTO TypeRole (ID_TypeRole, Name) SELECT 93, 'Друк документів'
  WHERE NOT EXISTS (SELECT 1 FROM TypeRole WHERE ID_TypeRole = 93);
INSERT INTO TypeRole (ID_TypeRole, Name) SELECT 94, 'Звіти за період'
  WHERE NOT EXISTS (SELECT 1 FROM TypeRole WHERE ID_TypeRole = 94);
INSERT INTO TypeRole (ID_TypeRole, Name) SELECT 95, 'Відбір записів'
  WHERE NOT EXISTS (SELECT 1 FROM TypeRole WHERE ID_TypeRole = 95);
INSERT INTO TypeRole (ID_TypeRole, Name) SELECT 96, 'Імпорт'
  WHERE NOT EXISTS (SELECT 1 FROM TypeRole WHERE ID_TypeRole = 96);
INSERT INTO TypeRole (ID_TypeRole, Name) SELECT 97, 'Експорт'
  WHERE NOT EXISTS (SELECT 1 FROM TypeRole WHERE ID_TypeRole = 97);
--@postgres
-- Rows put in with their own keys: the server numbers on after the largest.
SELECT setval(pg_get_serial_sequence('typerole', 'id_typerole'), (SELECT max(ID_TypeRole) FROM TypeRole));
--@end
