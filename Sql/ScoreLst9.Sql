-- Reports of form 9 (advances for services provided and paid).
CREATE TABLE ScoreLst9 (
  ID_ScoreLst9 {{AUTOKEY PR_ScoreLst9}},
  DateReport   {{DATETIME}},
  Name         varchar(250),
  Created      {{DATETIME}},
  Edited       {{DATETIME}}
);
