#!/usr/bin/env bash
# Installs what is missing, builds, starts our game server on 127.0.0.1:1234
# and the client connected to it. The server stops with the client.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup/install-deps.sh"
bash "$root/tools/setup/build.sh"
build="${COINCHE_BUILD_DIR:-$root/build}"

"$build/server/gameserver/coinche-server" --host 127.0.0.1 --port 1234 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT

export COINCHE_SERVER_ENV="${COINCHE_SERVER_ENV:-localhost}"
"$build/app/coinche" "$@"
