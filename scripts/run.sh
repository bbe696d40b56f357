#!/usr/bin/env bash
# Sets up, builds, starts the reference portal with demo data and opens the client.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
bash scripts/build.sh

data_dir="${VELTAN_DATA_DIR:-$HOME/.local/share/veltan-portal-demo}"
listen="${VELTAN_LISTEN:-127.0.0.1:8080}"
portal_pid=""
if [ -x build/portal/veltan-portal ]; then
  mkdir -p "$data_dir"
  build/portal/veltan-portal --listen "$listen" --data "$data_dir" --demo &
  portal_pid=$!
  trap '[ -n "$portal_pid" ] && kill "$portal_pid" 2>/dev/null; wait 2>/dev/null' EXIT
  # The client's automatic sign-in needs the portal answering, and the accounts printed first.
  answered=""
  for _ in $(seq 150); do
    if curl -s -o /dev/null "http://$listen/api/update"; then answered=yes; break; fi
    kill -0 "$portal_pid" 2>/dev/null || break
    sleep 0.2
  done
  if [ -z "$answered" ]; then
    echo "Портал на http://$listen не ответил (его сообщения выше); клиент не открыт." >&2
    exit 1
  fi
  echo "Портал: http://$listen — демо-учётные записи перечислены выше (portal/demo/accounts.json)."
fi
build/client/app/crm-veltan
