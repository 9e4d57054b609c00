-- Reports of form 10 (receipts by territorial unit).
CREATE TABLE ScoreLst10 (
  ID_ScoreLst10 {{AUTOKEY PR_ScoreLst10}},
  DateReport    {{DATETIME}},
  Name          varchar(250),
  Created       {{DATETIME}},
  Edited        {{DATETIME}}
);
