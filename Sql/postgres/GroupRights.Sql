-- The rights of the groups of the program as privileges of the server, so that
-- a login reaching the database with any client can do only what its group
-- was granted in the administration.
--
--   db_datareader, db_datawriter, db_owner   every user: reads everything;
--       writes the reference data, adds sessions and entries to the audit
--       log under its own login only (the end of its session is the one
--       change); db_owner (group 1) also writes the administration tables.
--   <database>_group_<ID_Role>               one role per group, member of
--       nothing, holding exactly the writes of the rules of the group (below);
--       the login of each user is a member of the role of its group.
--
-- The audit log is only appended to; TRUNCATE, table-level rights on the
-- sequences (a reset) and the structure stay with the owner of the tables.
-- The server lets a role that may delete from a table, or update it as a
-- whole, also lock it exclusively and so hold up every workstation. No role
-- but the owner gets either: updates are granted column by column (every
-- column of the table, or those a rule of another document writes), and
-- rows are deleted through hox2_delete(), which runs as the owner and
-- deletes only what the caller's group, or every user for the reference
-- data, may delete. Inserts let a role lock no more than ROW EXCLUSIVE.
-- Triggers on RoleLnk, Role and Access keep the group roles in step with
-- every change, in the transaction of the change; hox2_rights() checks and
-- repairs the whole. The functions run as the owner, who alone may grant.
-- Run when hox2_rights() is missing or older; changes nothing the second time.
-- A table that a rule keeps is named in hox2_writes(); any other table is
-- reference data that every user writes. A change here takes a new mark in
-- the comment of hox2_rights() at the end, and the same in GroupRights.cpp.

-- What each rule lets a group write: the table, the privileges and, where a
-- document of another kind writes into an invoice, the columns.
CREATE OR REPLACE FUNCTION hox2_writes()
RETURNS TABLE (rule int, tbl text, privs text, cols text)
LANGUAGE sql IMMUTABLE AS $$
  VALUES
    (60, 'access', 'INSERT, UPDATE, DELETE', NULL::text),
    (60, 'role', 'INSERT, UPDATE, DELETE', NULL),
    (60, 'rolelnk', 'INSERT, UPDATE, DELETE', NULL),
    (60, 'typerole', 'INSERT, UPDATE, DELETE', NULL),
    (90, 'score', 'INSERT, UPDATE, DELETE', NULL),
    (90, 'scorelnk', 'INSERT, UPDATE, DELETE', NULL),
    (90, 'scoreobj', 'INSERT, UPDATE, DELETE', NULL),
    (91, 'payment', 'INSERT, UPDATE, DELETE', NULL),
    (91, 'paymentlnk', 'INSERT, UPDATE, DELETE', NULL),
    (91, 'statementline', 'INSERT, UPDATE, DELETE', NULL),
    (91, 'score', 'UPDATE', 'Payment_Sum, fPay, Payment_Date, Termin_Date, Edited'),
    (92, 'taxblank', 'INSERT, UPDATE, DELETE', NULL),
    (92, 'taxblanklnk', 'INSERT, UPDATE, DELETE', NULL),
    (93, 'score', 'UPDATE', 'Flag, Edited'),
    (94, 'scorelst9', 'INSERT, UPDATE, DELETE', NULL),
    (94, 'scorestat9', 'INSERT, UPDATE, DELETE', NULL),
    (94, 'scorelst10', 'INSERT, UPDATE, DELETE', NULL),
    (94, 'scorestat10', 'INSERT, UPDATE, DELETE', NULL),
    (96, 'score', 'INSERT, UPDATE', NULL),
    (96, 'scorelnk', 'INSERT, UPDATE', NULL),
    (96, 'scoreobj', 'INSERT, UPDATE', NULL)
$$;

-- The tables whose writes no role has but by a rule or as the audit log.
CREATE OR REPLACE FUNCTION hox2_kept_tables()
RETURNS SETOF text LANGUAGE sql IMMUTABLE AS $$
  SELECT DISTINCT tbl FROM hox2_writes() UNION VALUES ('eventedit'), ('eventuser')
$$;

CREATE OR REPLACE FUNCTION hox2_group_role(grp int)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT current_database() || '_group_' || grp $$;

-- The group roles of this database, with their groups.
CREATE OR REPLACE FUNCTION hox2_group_roles()
RETURNS TABLE (rolname text, grp int) LANGUAGE sql STABLE AS $$
  SELECT r.rolname::text, substr(r.rolname, length(current_database()) + 8)::int
  FROM pg_roles r
  WHERE left(r.rolname, length(current_database()) + 7) = current_database() || '_group_'
    AND substr(r.rolname, length(current_database()) + 8) ~ '^[0-9]{1,9}$'
$$;

-- Grants the writes `privs` on a table to a role: INSERT for the table,
-- UPDATE for the columns `cols` or else for every column the table has now
-- (hox2_rights() grants the columns added later); DELETE is not a privilege
-- of any role but the owner's: hox2_delete() does it.
CREATE OR REPLACE FUNCTION hox2_grant(tbl text, privs text, cols text, grantee text)
RETURNS void LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  every text;
BEGIN
  IF privs ~ '\mINSERT\M' THEN
    EXECUTE format('GRANT INSERT ON TABLE %I TO %I', tbl, grantee);
  END IF;
  IF privs ~ '\mUPDATE\M' THEN
    IF cols IS NULL THEN
      SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO every FROM pg_attribute a
        WHERE a.attrelid = to_regclass(tbl) AND a.attnum > 0 AND NOT a.attisdropped;
      IF every IS NOT NULL THEN
        EXECUTE format('GRANT UPDATE (%s) ON TABLE %I TO %I', every, tbl, grantee);
      END IF;
    ELSE
      EXECUTE format('GRANT UPDATE (%s) ON TABLE %I TO %I', cols, tbl, grantee);
    END IF;
  END IF;
END $$;

-- Gives the role of the group exactly the writes of the rules of the group; drops the
-- role of a group that is gone.
CREATE OR REPLACE FUNCTION hox2_group_rights(grp int)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r text := hox2_group_role(grp);
  w record;
BEGIN
  IF grp IS NULL THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT FROM pg_roles WHERE rolname = r) THEN
    EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %I', r);
    EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM %I', r);
  ELSIF EXISTS (SELECT FROM Role WHERE ID_Role = grp) THEN
    EXECUTE format('CREATE ROLE %I NOLOGIN', r);
  END IF;
  -- marked as the program's, so that the server's set-up knows it for one
  -- and drops it once its database is gone
  IF EXISTS (SELECT FROM pg_roles WHERE rolname = r AND shobj_description(oid, 'pg_authid')
             IS DISTINCT FROM 'hox2 group of database ' || current_database()) THEN
    BEGIN
      EXECUTE format('COMMENT ON ROLE %I IS %L', r, 'hox2 group of database ' || current_database());
    EXCEPTION WHEN insufficient_privilege THEN
      NULL; -- an owner who may not manage roles leaves it unmarked
    END;
  END IF;
  IF NOT EXISTS (SELECT FROM Role WHERE ID_Role = grp) THEN
    BEGIN
      EXECUTE format('DROP ROLE IF EXISTS %I', r);
    EXCEPTION WHEN OTHERS THEN
      NULL; -- it holds rights in another database: it stays there, empty here
    END;
    RETURN;
  END IF;
  FOR w IN SELECT DISTINCT h.tbl, h.privs, h.cols FROM hox2_writes() h
           WHERE h.rule IN (SELECT ID_TypeRole FROM RoleLnk WHERE ID_Role = grp)
             AND to_regclass(h.tbl) IS NOT NULL LOOP
    PERFORM hox2_grant(w.tbl, w.privs, w.cols, r);
  END LOOP;
END $$;

-- Makes a login the member of the role of its group and of no other group role
-- of this database: its group is that of its first row in Access.
CREATE OR REPLACE FUNCTION hox2_login_rights(login text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  who text;
  grp int;
  target text;
  m record;
BEGIN
  SELECT r.rolname INTO who FROM pg_roles r
    WHERE lower(r.rolname) = lower(login) AND r.rolcanlogin AND NOT r.rolsuper
    ORDER BY r.rolname = login DESC LIMIT 1;
  IF who IS NULL THEN
    RETURN;
  END IF;
  SELECT a.ID_Role INTO grp FROM Access a JOIN Role g ON g.ID_Role = a.ID_Role
    WHERE lower(a.Login) = lower(who) ORDER BY a.ID_Access LIMIT 1;
  IF grp IS NOT NULL THEN
    target := hox2_group_role(grp);
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = target) THEN
      PERFORM hox2_group_rights(grp);
    END IF;
  END IF;
  FOR m IN SELECT g.rolname FROM hox2_group_roles() g
           JOIN pg_roles gr ON gr.rolname = g.rolname
           JOIN pg_auth_members am ON am.roleid = gr.oid
           JOIN pg_roles u ON u.oid = am.member
           WHERE u.rolname = who AND g.rolname IS DISTINCT FROM target LOOP
    EXECUTE format('REVOKE %I FROM %I', m.rolname, who);
  END LOOP;
  IF target IS NOT NULL AND NOT EXISTS (
      SELECT FROM pg_auth_members am JOIN pg_roles gr ON gr.oid = am.roleid JOIN pg_roles u ON u.oid = am.member
      WHERE gr.rolname = target AND u.rolname = who) THEN
    EXECUTE format('GRANT %I TO %I', target, who);
  END IF;
END $$;

-- The tables and columns of the schema as one text: when it differs from the
-- comment that hox2_rights() left, tables or columns came since and are not
-- granted yet.
CREATE OR REPLACE FUNCTION hox2_shape()
RETURNS text LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
  SELECT md5(coalesce(string_agg(c.relname || '.' || a.attname, ',' ORDER BY c.relname, a.attnum), ''))
  FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
  WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped
$$;

-- True when the login of the session may delete rows of the table: the
-- owner; a member of a group whose rules delete from it; an administrator
-- for the administration tables; every user for the reference data.
CREATE OR REPLACE FUNCTION hox2_may_delete(tbl text)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT pg_has_role(session_user, (SELECT relowner FROM pg_class WHERE oid = to_regclass(tbl)), 'MEMBER')
    OR EXISTS (SELECT FROM hox2_writes() h JOIN RoleLnk l ON l.ID_TypeRole = h.rule
               JOIN hox2_group_roles() g ON g.grp = l.ID_Role
               WHERE h.tbl = $1 AND h.cols IS NULL AND h.privs ~ '\mDELETE\M'
                 AND pg_has_role(session_user, g.rolname, 'MEMBER'))
    OR ($1 IN (SELECT h.tbl FROM hox2_writes() h WHERE h.rule = 60)
        AND pg_has_role(session_user, 'db_owner', 'MEMBER'))
    OR ($1 NOT IN (SELECT hox2_kept_tables())
        AND (pg_has_role(session_user, 'db_datawriter', 'MEMBER') OR pg_has_role(session_user, 'db_owner', 'MEMBER')))
$$;

-- Deletes the rows of a table of the program whose column `keycol` holds
-- `keyval` (and, with `stampcol`, whose time stamp is `stamp`: empty when
-- it is NULL, or within the millisecond the program keeps), when the
-- session's login may delete from that table; returns how many. The names
-- given only choose a table and columns of the schema: the statement is made
-- from the catalog's own names and types, the values are parameters. The
-- audit log is no table of it.
CREATE OR REPLACE FUNCTION hox2_delete(tbl text, keycol text, keyval text,
                                       stampcol text DEFAULT NULL, stamp timestamp DEFAULT NULL)
RETURNS bigint LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  t name;
  k name;
  ktype text;
  st name;
  cond text;
  n bigint;
BEGIN
  SELECT c.relname INTO t FROM pg_class c
    WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
      AND c.relname = lower(tbl) AND c.relname NOT IN ('eventedit', 'eventuser');
  IF t IS NOT NULL THEN
    SELECT a.attname, format_type(a.atttypid, a.atttypmod) INTO k, ktype FROM pg_attribute a
      WHERE a.attrelid = t::regclass AND a.attnum > 0 AND NOT a.attisdropped AND a.attname = lower(keycol);
    IF stampcol IS NOT NULL THEN
      SELECT a.attname INTO st FROM pg_attribute a
        WHERE a.attrelid = t::regclass AND a.attnum > 0 AND NOT a.attisdropped AND a.attname = lower(stampcol);
    END IF;
  END IF;
  IF t IS NULL OR k IS NULL OR (stampcol IS NOT NULL AND st IS NULL) OR NOT hox2_may_delete(t) THEN
    RAISE EXCEPTION 'permission denied for table %', coalesce(t, lower(tbl)) USING ERRCODE = '42501';
  END IF;
  cond := format('%I = CAST($1 AS %s)', k, ktype);
  IF st IS NOT NULL THEN
    cond := cond || CASE WHEN stamp IS NULL THEN format(' AND %I IS NULL', st)
                         ELSE format(' AND (%1$I = $2 OR (date_trunc(''milliseconds'', %1$I) <> %1$I '
                                     'AND abs(extract(epoch FROM %1$I - $2)) < 0.001))', st) END;
  END IF;
  EXECUTE format('DELETE FROM %I WHERE ', t) || cond USING keyval, stamp;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END $$;

-- Checks and repairs every privilege of the roles of the program and logins.
CREATE OR REPLACE FUNCTION hox2_rights()
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  x record;
BEGIN
  FOR x IN SELECT v.r FROM (VALUES ('db_owner'), ('db_datareader'), ('db_datawriter')) v(r)
           WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = v.r) LOOP
    -- a set-up of another database on this server may make it meanwhile
    BEGIN
      EXECUTE format('CREATE ROLE %I NOLOGIN', x.r);
    EXCEPTION WHEN duplicate_object OR unique_violation THEN
      NULL;
    END;
  END LOOP;
  -- nobody keeps a right given by hand: the shared roles, the groups' and
  -- the users' logins start from nothing
  FOR x IN SELECT v.r FROM (VALUES ('db_owner'), ('db_datareader'), ('db_datawriter'), ('public')) v(r)
           UNION SELECT rolname FROM hox2_group_roles()
           UNION SELECT r.rolname FROM pg_roles r JOIN Access a ON lower(a.Login) = lower(r.rolname)
                 WHERE r.rolcanlogin AND NOT r.rolsuper AND r.oid <> (SELECT relowner FROM pg_class WHERE oid = 'access'::regclass) LOOP
    EXECUTE format(CASE WHEN x.r = 'public' THEN 'REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC'
                        ELSE 'REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %I' END, x.r);
    EXECUTE format(CASE WHEN x.r = 'public' THEN 'REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM PUBLIC'
                        ELSE 'REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM %I' END, x.r);
  END LOOP;
  -- the structure is the owner's alone
  REVOKE CREATE ON SCHEMA public FROM PUBLIC, db_datareader, db_datawriter, db_owner;
  GRANT USAGE ON SCHEMA public TO db_datareader, db_datawriter, db_owner;
  GRANT SELECT ON ALL TABLES IN SCHEMA public TO db_datareader, db_owner;
  GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO db_datareader, db_datawriter, db_owner;
  -- the reference data: every table no rule keeps
  FOR x IN SELECT c.relname FROM pg_class c
           WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
             AND c.relname::text NOT IN (SELECT hox2_kept_tables()) LOOP
    PERFORM hox2_grant(x.relname, 'INSERT, UPDATE', NULL, 'db_datawriter');
    PERFORM hox2_grant(x.relname, 'INSERT, UPDATE', NULL, 'db_owner');
  END LOOP;
  -- the audit log: entries are added, a session is closed
  GRANT INSERT ON EventEdit TO db_datawriter, db_owner;
  GRANT INSERT, UPDATE (DateOut) ON EventUser TO db_datawriter, db_owner;
  -- a session is opened and closed, an entry written, only under the name
  -- of the login that does it (as the program keeps it, cut to 20)
  FOR x IN SELECT c.oid::regclass AS tbl FROM pg_class c
           WHERE c.oid IN ('eventuser'::regclass, 'eventedit'::regclass) AND NOT c.relrowsecurity LOOP
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', x.tbl);
  END LOOP;
  FOR x IN SELECT v.tbl, v.policy, v.body FROM (VALUES
      ('eventuser', 'hox2_read', 'FOR SELECT USING (true)'),
      ('eventuser', 'hox2_open', 'FOR INSERT WITH CHECK (lower(Login) = lower(left(current_user, 20)))'),
      ('eventuser', 'hox2_close', 'FOR UPDATE USING (lower(Login) = lower(left(current_user, 20))) '
                                  'WITH CHECK (lower(Login) = lower(left(current_user, 20)))'),
      ('eventedit', 'hox2_read', 'FOR SELECT USING (true)'),
      ('eventedit', 'hox2_entry', 'FOR INSERT WITH CHECK (EXISTS (SELECT 1 FROM EventUser u '
                                  'WHERE u.ID_EventUser = EventEdit.ID_EventUser '
                                  'AND lower(u.Login) = lower(left(current_user, 20))))')) v(tbl, policy, body)
           WHERE NOT EXISTS (SELECT FROM pg_policies p WHERE p.schemaname = 'public'
                             AND p.tablename = v.tbl AND p.policyname = v.policy) LOOP
    EXECUTE format('CREATE POLICY %I ON %I ', x.policy, x.tbl) || x.body;
  END LOOP;
  -- the administration tables
  FOR x IN SELECT h.tbl FROM hox2_writes() h WHERE h.rule = 60 AND to_regclass(h.tbl) IS NOT NULL LOOP
    PERFORM hox2_grant(x.tbl, 'INSERT, UPDATE', NULL, 'db_owner');
  END LOOP;
  -- tables made later: read by all, added to as reference data; their
  -- columns are granted by the next run of this function
  ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE ALL ON TABLES FROM db_owner, db_datareader, db_datawriter;
  ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE ALL ON SEQUENCES FROM db_owner, db_datareader, db_datawriter;
  ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT ON TABLES TO db_owner;
  ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO db_datareader;
  ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT INSERT ON TABLES TO db_datawriter;
  ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT ON SEQUENCES TO db_owner, db_datareader, db_datawriter;
  -- the groups and the users
  FOR x IN SELECT ID_Role AS grp FROM Role UNION SELECT grp FROM hox2_group_roles() LOOP
    PERFORM hox2_group_rights(x.grp);
  END LOOP;
  FOR x IN SELECT DISTINCT lower(Login) AS login FROM Access WHERE Login IS NOT NULL LOOP
    PERFORM hox2_login_rights(x.login);
  END LOOP;
  -- the columns granted: a later column or table is seen by hox2_shape()
  EXECUTE format('COMMENT ON FUNCTION hox2_shape() IS %L', hox2_shape());
END $$;

CREATE OR REPLACE FUNCTION hox2_rolelnk_changed()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    PERFORM hox2_group_rights(OLD.ID_Role);
  END IF;
  IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND NEW.ID_Role IS DISTINCT FROM OLD.ID_Role) THEN
    PERFORM hox2_group_rights(NEW.ID_Role);
  END IF;
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION hox2_role_changed()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  groups int[] := '{}';
  x record;
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') THEN
    groups := groups || OLD.ID_Role;
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    groups := groups || NEW.ID_Role;
  END IF;
  FOR x IN SELECT DISTINCT g FROM unnest(groups) g LOOP
    PERFORM hox2_group_rights(x.g);
  END LOOP;
  FOR x IN SELECT DISTINCT lower(Login) AS login FROM Access
           WHERE ID_Role = ANY (groups) AND Login IS NOT NULL LOOP
    PERFORM hox2_login_rights(x.login);
  END LOOP;
  RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION hox2_access_changed()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP IN ('UPDATE', 'DELETE') AND OLD.Login IS NOT NULL THEN
    PERFORM hox2_login_rights(OLD.Login);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.Login IS NOT NULL
     AND (TG_OP = 'INSERT' OR lower(NEW.Login) IS DISTINCT FROM lower(OLD.Login)
          OR NEW.ID_Role IS DISTINCT FROM OLD.ID_Role) THEN
    PERFORM hox2_login_rights(NEW.Login);
  END IF;
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS hox2_rolelnk_rights ON RoleLnk;
CREATE TRIGGER hox2_rolelnk_rights AFTER INSERT OR UPDATE OR DELETE ON RoleLnk
  FOR EACH ROW EXECUTE FUNCTION hox2_rolelnk_changed();
DROP TRIGGER IF EXISTS hox2_role_rights ON Role;
CREATE TRIGGER hox2_role_rights AFTER INSERT OR UPDATE OF ID_Role OR DELETE ON Role
  FOR EACH ROW EXECUTE FUNCTION hox2_role_changed();
DROP TRIGGER IF EXISTS hox2_access_rights ON Access;
CREATE TRIGGER hox2_access_rights AFTER INSERT OR UPDATE OF Login, ID_Role OR DELETE ON Access
  FOR EACH ROW EXECUTE FUNCTION hox2_access_changed();

REVOKE ALL ON FUNCTION hox2_group_rights(int), hox2_login_rights(text), hox2_rights(),
  hox2_grant(text, text, text, text), hox2_may_delete(text), hox2_delete(text, text, text, text, timestamp),
  hox2_rolelnk_changed(), hox2_role_changed(), hox2_access_changed() FROM PUBLIC;
SELECT hox2_rights();
GRANT EXECUTE ON FUNCTION hox2_rights() TO db_owner;
GRANT EXECUTE ON FUNCTION hox2_delete(text, text, text, text, timestamp) TO db_owner, db_datareader, db_datawriter;
COMMENT ON FUNCTION hox2_rights() IS 'hox2 group rights 3';
