-- The order of names: the collation "ukrainian" (the Ukrainian alphabet,
-- letter case and punctuation such as the apostrophe counting only after the
-- letters; ICU, else the system's Ukrainian locale, else byte order). The
-- embedded database has a collation of that name built in.
-- Run when the collation is missing; changes nothing the second time.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_collation
                 WHERE collname = 'ukrainian'
                   AND collnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())) THEN
    BEGIN
      CREATE COLLATION ukrainian (provider = icu, locale = 'uk-UA-u-ka-shifted');
    EXCEPTION WHEN OTHERS THEN
      BEGIN
        CREATE COLLATION ukrainian (provider = libc, locale = 'uk_UA.utf8');
      EXCEPTION WHEN OTHERS THEN
        CREATE COLLATION ukrainian FROM "C";
      END;
    END;
  END IF;
END
$$;

-- The order of document numbers: runs of digits by their value ("101/2/01"
-- before "101/10/02"); ICU, else byte order.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_collation
                 WHERE collname = 'docnumber'
                   AND collnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema())) THEN
    BEGIN
      CREATE COLLATION docnumber (provider = icu, locale = 'und-u-kn-true');
    EXCEPTION WHEN OTHERS THEN
      CREATE COLLATION docnumber FROM "C";
    END;
  END IF;
END
$$;
