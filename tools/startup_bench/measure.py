#!/usr/bin/env python3
"""Start-up cost of the client beside a minimal Qt Quick window.

Runs each program several times, alternating, on the current display (use
xvfb-run), and reports the median time from process start to the first
rendered frame and the resident memory at that moment, with the ratio of
client to minimal window. Both choose their scene graph the same way (the
application's renderer choice), and each says which one it drew with: the
ratio is taken on the same renderer.

    xvfb-run -a -s "-screen 0 1280x800x24" tools/startup_bench/measure.py [build-dir] [runs] \
        [--compare NAME=EXECUTABLE ...]

--compare adds another client build (an earlier one, say) to the same
alternation, with its own ratio to the same minimal window.
"""
import argparse
import os
import statistics
import subprocess
import time


def measure(executable, extra_env):
    env = dict(os.environ, COINCHE_STARTUP_PROBE="1", **extra_env)
    start_ms = time.time() * 1000.0
    result = subprocess.run([executable], env=env, capture_output=True, text=True, timeout=60)
    for line in result.stdout.splitlines():
        if line.startswith("first-frame-epoch-ms="):
            fields = dict(part.split("=", 1) for part in line.split())
            return (float(fields["first-frame-epoch-ms"]) - start_ms, int(fields["rss-kb"]),
                    fields.get("scene-graph", "?"))
    raise RuntimeError(f"{executable} printed no frame: {result.stdout}{result.stderr}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("runs", nargs="?", type=int, default=10)
    parser.add_argument("--compare", action="append", default=[], metavar="NAME=EXECUTABLE")
    args = parser.parse_args()

    # An address where nothing listens: the link fails fast.
    client_env = {"COINCHE_SERVER_ENV": "localhost"}
    programs = {"client": (os.path.join(args.build, "app", "coinche"), client_env)}
    for item in args.compare:
        name, _, exe = item.partition("=")
        programs[name] = (exe, client_env)
    programs["minimal"] = (os.path.join(args.build, "tools", "startup_bench", "minimal_quick_window"), {})

    samples = {name: [] for name in programs}
    for name, (exe, env) in programs.items():
        measure(exe, env)  # warm the file cache once
    for _ in range(args.runs):
        for name, (exe, env) in programs.items():
            samples[name].append(measure(exe, env))

    medians = {}
    for name, values in samples.items():
        ms = statistics.median(v[0] for v in values)
        rss = statistics.median(v[1] for v in values)
        graphs = sorted({v[2] for v in values})
        medians[name] = (ms, rss)
        print(f"{name:8s} first frame {ms:7.1f} ms   resident {rss / 1024:6.1f} MiB   "
              f"scene graph {'/'.join(graphs)}   ({args.runs} runs)")
    floor = medians["minimal"]
    for name in programs:
        if name != "minimal":
            print(f"ratio {name:8s} time {medians[name][0] / floor[0]:.2f} x   "
                  f"memory {medians[name][1] / floor[1]:.2f} x")


if __name__ == "__main__":
    main()
