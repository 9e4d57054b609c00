#!/usr/bin/env python3
"""The bare anchor of the back-copy (server to a new file): the same tables
written into a new SQLite file by stock tools, beside pg_dump.

    scripts/with-test-postgres sh -c 'build/bench/hox2_generate --postgres dax &&
                                      python3 bench/copy_anchor.py --schema office.db'

--schema names a file the program made (any office's file): its tables and
indexes are the ones written. Each table is dumped by psql \\copy to CSV,
loaded by the sqlite3 shell's .import in one transaction (no journal, no
syncing), and the indexes are made after. Indexes in the program's own
collations are left out, the shell not knowing them; so are the search
indexes and any check. Reads the server from HOX2_PG_HOST/PORT/USER/PASSWORD,
database dax.
"""
import argparse
import os
import sqlite3
import subprocess
import tempfile
import time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--schema', required=True)
    ap.add_argument('--database', default='dax')
    args = ap.parse_args()
    env = dict(os.environ, PGHOST=os.environ['HOX2_PG_HOST'], PGPORT=os.environ['HOX2_PG_PORT'],
               PGUSER=os.environ['HOX2_PG_USER'], PGPASSWORD=os.environ['HOX2_PG_PASSWORD'],
               PGDATABASE=args.database)
    work = tempfile.mkdtemp(prefix='hox2-anchor-')
    schema = sqlite3.connect(args.schema)
    on_server = set(subprocess.run(['psql', '-Atc', "SELECT table_name FROM information_schema.tables "
                                    "WHERE table_schema = 'public'"], env=env, capture_output=True, text=True,
                                   check=True).stdout.split())
    tables = [(n, s) for n, s in schema.execute(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND sql NOT LIKE 'CREATE VIRTUAL%' AND name NOT LIKE '%Text\\_%' ESCAPE '\\'") if n.lower() in on_server]
    indexes = [s for (s,) in schema.execute("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")
               if 'COLLATE' not in s.upper()]
    columns = {n: [r[1] for r in schema.execute(f"PRAGMA table_info('{n}')")] for n, _ in tables}

    def timed(f):
        t = time.monotonic()
        f()
        return time.monotonic() - t

    dump_script = os.path.join(work, 'dump.psql')
    with open(dump_script, 'w') as f:
        for n, _ in tables:
            f.write(f"\\copy (SELECT {', '.join(columns[n])} FROM {n}) TO '{work}/{n}.csv' CSV\n")
    dump = timed(lambda: subprocess.run(['psql', '-q', '-f', dump_script], env=env, check=True))
    rows = sum(1 for n, _ in tables for _ in open(f'{work}/{n}.csv', 'rb'))
    target = os.path.join(work, 'new.db')
    load_script = ['PRAGMA journal_mode = OFF;', 'PRAGMA synchronous = OFF;', 'BEGIN;']
    load_script += [s + ';' for _, s in tables] + ['.mode csv']
    load_script += [f'.import {work}/{n}.csv {n}' for n, _ in tables if os.path.getsize(f'{work}/{n}.csv') > 0]
    load_script += ['COMMIT;']
    load = timed(lambda: subprocess.run(['sqlite3', target], input='\n'.join(load_script) + '\n', text=True,
                                        check=True, capture_output=True))
    index_script = 'BEGIN;\n' + ''.join(s + ';\n' for s in indexes) + 'COMMIT;\n'
    index = timed(lambda: subprocess.run(['sqlite3', target], input=index_script, text=True, check=True,
                                         capture_output=True))
    pg_dump = timed(lambda: subprocess.run(['pg_dump', '--data-only', '-f', os.path.join(work, 'dump.sql')],
                                           env=env, check=True))
    whole = dump + load + index
    print(f'{len(tables)} tables, {rows} rows, {len(indexes)} indexes')
    print(f'  psql \\copy to CSV     {dump:7.2f} s')
    print(f'  sqlite3 .import       {load:7.2f} s')
    print(f'  indexes               {index:7.2f} s')
    print(f'  in all                {whole:7.2f} s   {rows / whole:9.0f} rows/s')
    print(f'  pg_dump --data-only   {pg_dump:7.2f} s   in all / pg_dump {whole / pg_dump:.2f}x')
    subprocess.run(['rm', '-rf', work])


if __name__ == '__main__':
    main()
