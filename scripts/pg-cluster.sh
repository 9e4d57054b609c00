# A throwaway PostgreSQL cluster on loopback for the tests. Source it, then
# `pg_cluster_start` (exports HOX2_PG_HOST, HOX2_PG_PORT, HOX2_PG_USER and
# HOX2_PG_PASSWORD: a superuser of the new cluster) and `pg_cluster_stop`.
# Run as root, the cluster belongs to the unprivileged user "postgres".

pg_bin_dir() {
  ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1
}

# A port nothing listens on, from $1 on, below the range the system hands
# out to outgoing connections (a port held by one of those cannot be
# listened on, though nothing answers there).
pg_free_port() {
  local port
  for port in $(seq "${1:-15432}" 15631); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}

pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pg_cluster_start() {
  local bin
  bin="$(pg_bin_dir)"
  [ -n "$bin" ] || { echo "PostgreSQL is not installed" >&2; return 1; }
  PG_CLUSTER_DIR="$(mktemp -d /tmp/hox2-pg.XXXXXX)"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$PG_CLUSTER_DIR"
  export HOX2_PG_HOST=127.0.0.1
  HOX2_PG_PORT="$(pg_free_port)" || { echo "no free port for PostgreSQL" >&2; return 1; }
  export HOX2_PG_PORT
  export HOX2_PG_USER=hox2admin
  export HOX2_PG_PASSWORD="$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  printf '%s\n' "$HOX2_PG_PASSWORD" > "$PG_CLUSTER_DIR/pw"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$PG_CLUSTER_DIR/pw"
  pg_as_owner "$bin/initdb" -D "$PG_CLUSTER_DIR/data" -U "$HOX2_PG_USER" --pwfile="$PG_CLUSTER_DIR/pw" \
    --auth-host=scram-sha-256 --auth-local=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 >/dev/null
  rm -f "$PG_CLUSTER_DIR/pw"
  # Another cluster started at the same moment may take the port found
  # free: the next free one is tried.
  local attempt
  for attempt in 1 2 3 4 5; do
    if pg_as_owner "$bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -l "$PG_CLUSTER_DIR/log" -w -s \
      -o "-c listen_addresses=127.0.0.1 -c port=$HOX2_PG_PORT -c unix_socket_directories=$PG_CLUSTER_DIR -c fsync=off -c full_page_writes=off -c synchronous_commit=off" \
      start; then
      PG_CLUSTER_BIN="$bin"
      return 0
    fi
    HOX2_PG_PORT="$(pg_free_port $((HOX2_PG_PORT + 1)))" || break
  done
  echo "PostgreSQL did not start; see $PG_CLUSTER_DIR/log" >&2
  return 1
}

pg_cluster_stop() {
  [ -n "${PG_CLUSTER_DIR:-}" ] || return 0
  pg_as_owner "$PG_CLUSTER_BIN/pg_ctl" -D "$PG_CLUSTER_DIR/data" -m immediate -w -s stop || true
  rm -rf "$PG_CLUSTER_DIR"
  PG_CLUSTER_DIR=
}
