#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup/install-deps.sh"
bash "$root/tools/setup/build.sh"
build="${COINCHE_BUILD_DIR:-$root/build}"
export COINCHE_SERVER_ENV="${COINCHE_SERVER_ENV:-localhost}"
exec "$build/app/coinche" "$@"
