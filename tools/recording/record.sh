#!/usr/bin/env bash
# Records the game replayed by tests/game/bench/bench_game_replay: starts
# coinche-server on a free loopback port (fixed deal seed, no pauses), lets
# coinche-record-game play one coinche training game against it and writes
# every frame the server sent to tests/game/bench/coinche_game.jsonl.
#
#   tools/recording/record.sh [output]   (default: the benchmark's file)
#
# Environment: COINCHE_BUILD_DIR (default build/), SEED (default 2024),
# PACE (default 0), or SERVER / RECORDER to name the executables directly.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${COINCHE_BUILD_DIR:-$root/build}"
server="${SERVER:-$build/server/gameserver/coinche-server}"
recorder="${RECORDER:-$build/tools/recording/coinche-record-game}"
output="${1:-$root/tests/game/bench/coinche_game.jsonl}"
seed="${SEED:-2024}"
pace="${PACE:-0}"

for program in "$server" "$recorder"; do
    if [[ ! -x "$program" ]]; then
        echo "missing $program (cmake --build \"$build\" --target coinche-server coinche-record-game)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
server_pid=""
cleanup() {
    if [[ -n "$server_pid" ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Port 0: the system picks a free port, which the server prints once it listens.
"$server" --host 127.0.0.1 --port 0 --seed "$seed" --pace "$pace" >"$work/server.log" 2>&1 &
server_pid=$!
url=""
for _ in $(seq 100); do
    url="$(grep -o 'ws://127\.0\.0\.1:[0-9]*' "$work/server.log" | head -n 1 || true)"
    [[ -n "$url" ]] && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
        cat "$work/server.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ -z "$url" ]]; then
    echo "coinche-server did not start listening" >&2
    cat "$work/server.log" >&2
    exit 1
fi

if ! "$recorder" "$url" "$work/game.jsonl"; then
    echo "server log:" >&2
    tail -n 20 "$work/server.log" >&2
    exit 1
fi
mv "$work/game.jsonl" "$output"
echo "$(wc -l <"$output") frames written to $output (seed $seed, pace $pace, $url)"
