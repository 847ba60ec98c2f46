#!/usr/bin/env bash
# Runs every fuzz harness for a bounded time and prints, for each, the
# executions and whether it crashed. Exits 1 when any harness found a crash;
# the input is kept under <bin dir>/crashes.
#
#   run.sh <bin dir> <seconds per harness> [corpus dir]
#
# Without a corpus dir each harness starts from the seeds in a scratch
# corpus (the CI smoke run); with one, the corpus it finds there grows from
# run to run. FUZZ_NICE (default 15) is the harnesses' niceness, FUZZ_ONLY a
# space-separated list of harnesses to run instead of all of them.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bin="${1:?bin dir}"
seconds="${2:?seconds per harness}"
corpus_root="${3:-}"
nice_level="${FUZZ_NICE:-15}"
harnesses="${FUZZ_ONLY:-fuzz_engine_game fuzz_ws_frames fuzz_ws_handshake fuzz_ws_link fuzz_server_requests fuzz_client_receive}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
[[ -z "$corpus_root" ]] && corpus_root="$scratch/corpus"
mkdir -p "$bin/crashes" "$bin/logs"

status=0
printf '%-22s %10s %8s %s\n' harness executions exec/s result
for harness in $harnesses; do
    name="${harness#fuzz_}"
    corpus="$corpus_root/$name"
    mkdir -p "$corpus"
    options=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1
             -artifact_prefix="$bin/crashes/$name-")
    [[ -f "$here/$name.dict" ]] && options+=(-dict="$here/$name.dict")
    # Requests and frames are lines of text: keep the inputs short enough to read.
    case "$name" in
        server_requests|client_receive) options+=(-max_len=8192) ;;
    esac
    log="$bin/logs/$name.log"
    nice -n "$nice_level" "$bin/$harness" "${options[@]}" "$corpus" "$bin/seeds/$name" >"$log" 2>&1
    code=$?
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)"
    rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)"
    if [[ $code -eq 0 ]]; then
        result=ok
    else
        result="CRASH (exit $code, see $log)"
        status=1
    fi
    printf '%-22s %10s %8s %s\n' "$harness" "${runs:-?}" "${rate:-?}" "$result"
done
exit $status
