#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/tools/setup/install-deps.sh"
bash "$root/tools/setup/build.sh"
cd "${COINCHE_BUILD_DIR:-$root/build}"
# Tests that need a display start an Xvfb of their own
# (tests/support/with-display.sh); the others use the offscreen platform
# (set per test).
ctest --output-on-failure -j"$(nproc)" --timeout 600
