#!/usr/bin/env bash
# Runs a command next to a throwaway PostgreSQL 15 cluster: initdb into a temporary folder,
# the server on a Unix socket in that folder only (no TCP), stopped and removed at the end
# even when the command fails. The server refuses to run as root, so under root the cluster
# belongs to the unprivileged user `nobody`. The command finds the socket folder in
# VELTAN_TEST_POSTGRES_HOST; the cluster's superuser is `veltan`, trusted on the socket.
set -euo pipefail
bin="$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || true)"
[ -x "$bin/initdb" ] || { echo "with_postgresql: PostgreSQL 15 (postgresql-15) is missing" >&2; exit 1; }

folder="$(mktemp -d "${TMPDIR:-/tmp}/veltan-pg.XXXXXX")"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$folder"
  as_owner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
stop() {
  "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT

"${as_owner[@]}" "$bin/initdb" -D "$folder/data" -U veltan --auth=trust -E UTF8 --no-sync \
  --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
# Durability is of no use to a cluster thrown away at the end.
"${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s \
  -o "-k $folder -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
  start || { cat "$folder/server.log" >&2; exit 1; }

export VELTAN_TEST_POSTGRES_HOST="$folder"
status=0
"$@" || status=$?
exit "$status"
