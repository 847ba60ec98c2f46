#!/usr/bin/env bash
# The load tool against the service of tools/cluster/cluster.sh (three
# instances behind HAProxy, each pinned to a core of its own) and, in the
# same run, against one instance alone on one core: the clients' move
# round trip from the load tool, each instance's and HAProxy's CPU over the
# measured window from /proc.
#
#   tools/cluster/measure-load.sh CLIENTS [THINK_MS] [WARMUP_S] [DURATION_S]
#
# COINCHE_LOAD_CORES: the cores for the instances and HAProxy (default
# "2 3 4 5"); the load tool gets the others. Bots play by rule (the other
# bots cost far more per move than the server's own work).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${COINCHE_BUILD_DIR:-$root/build}
clients=${1:?clients}
think=${2:-500}
warmup=${3:-10}
duration=${4:-20}
read -r -a cores <<< "${COINCHE_LOAD_CORES:-2 3 4 5}"
load_cores=$(/usr/bin/python3 -c "
import os, sys
taken = set(int(c) for c in sys.argv[1:])
print(','.join(str(c) for c in sorted(os.sched_getaffinity(0)) if c not in taken))" "${cores[@]}")
server_args="--pace 0 --max-per-address 0 --bot-play rule --bot-bidding rule"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# CPU of each pid over the measured window, in per cent of one core.
sample_cpu() {
    local -a pids=("$@")
    local hz before=() after=()
    hz=$(getconf CLK_TCK)
    sleep "$warmup"
    for pid in "${pids[@]}"; do before+=("$(ticks "$pid")"); done
    sleep "$duration"
    for i in "${!pids[@]}"; do after+=("$(ticks "${pids[$i]}")"); done
    for i in "${!pids[@]}"; do
        echo "cpu pid ${pids[$i]}: $(( (after[i] - before[i]) * 100 / (hz * duration) )) %"
    done
}

run_load() {
    local url=$1
    taskset -c "$load_cores" "$build/tools/loadtest/coinche-loadtest" --url "$url" --clients "$clients" \
        --think-ms "$think" --warmup "$warmup" --duration "$duration" 2>&1 | grep -v '^$'
}

echo "== load $(cut -d' ' -f1-3 /proc/loadavg) before; $clients clients, think $think ms"
echo "== one instance alone, on core ${cores[0]}"
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
work=$(mktemp -d "${TMPDIR:-/tmp}/coinche-load.XXXXXX")
# shellcheck disable=SC2086
XDG_DATA_HOME="$work" taskset -c "${cores[0]}" "$build/server/gameserver/coinche-server" --port "$port" \
    $server_args >"$work/server.log" 2>&1 &
alone=$!
for _ in $(seq 1 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done
sample_cpu "$alone" > "$work/cpu" &
sampler=$!
run_load "ws://127.0.0.1:$port"
wait "$sampler"
sed "s/pid $alone/instance/" "$work/cpu"
kill "$alone"; wait "$alone" 2>/dev/null || true
rm -rf "$work"

echo "== three instances behind HAProxy (instances on cores ${cores[0]}-${cores[2]}, HAProxy on ${cores[3]})"
dir=$(mktemp -d "${TMPDIR:-/tmp}/coinche-load-cluster.XXXXXX")
chmod 711 "$dir"
COINCHE_CLUSTER_SERVER_ARGS="$server_args" "$here/cluster.sh" start "$dir/c" >/dev/null
trap '"$here/cluster.sh" stop "$dir/c"; rm -rf "$dir"' EXIT
source "$dir/c/cluster.env"
pids=()
for n in 1 2 3; do
    pid=$(cat "$dir/c/instance$n/pid")
    taskset -pc "${cores[$((n - 1))]}" "$pid" >/dev/null
    pids+=("$pid")
done
haproxy_pid=$(cat "$dir/c/haproxy/pid")
# Its threads on one core of their own, as the instances.
taskset -apc "${cores[3]}" "$haproxy_pid" >/dev/null
sample_cpu "${pids[@]}" "$haproxy_pid" > "$dir/cpu" &
sampler=$!
run_load "$COINCHE_CLUSTER_URL"
wait "$sampler"
sed -e "s/pid ${pids[0]}/instance 1/" -e "s/pid ${pids[1]}/instance 2/" -e "s/pid ${pids[2]}/instance 3/" \
    -e "s/pid $haproxy_pid/HAProxy/" "$dir/cpu"
echo "== load $(cut -d' ' -f1-3 /proc/loadavg) after"
