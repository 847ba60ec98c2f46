#!/usr/bin/env python3
"""Hostile-peer measurement for coinche-server: TCP connections that never
finish (or never start) the WebSocket upgrade.

  hold:   open the sockets once and print, every interval, how many
          connections the server still holds and its resident memory;
  rounds: open, hold and close the sockets round after round and print the
          server's resident memory after each round.

The server is observed through /proc (its descriptors, /proc/net/tcp and
VmRSS), so it must run on this machine; --server-pid names it.
"""
import argparse
import os
import resource
import socket
import subprocess
import threading
import time

from procinfo import resident_mb

HALF_UPGRADE = (b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                b"Connection: Upgrade\r\n")


def held_connections(pid, port):
    """TCP connections on `port` whose socket the server process still owns."""
    inodes = set()
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[8:-1])
    held = 0
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            rows = open(table).read().splitlines()[1:]
        except OSError:
            continue
        for row in rows:
            fields = row.split()
            local_port = int(fields[1].rsplit(":", 1)[1], 16)
            state, inode = fields[3], fields[9]
            if local_port == port and state != "0A" and inode in inodes:
                held += 1
    return held


def open_sockets(host, port, silent, half, sockets=None):
    sockets = [] if sockets is None else sockets
    for index in range(silent + half):
        try:
            s = socket.create_connection((host, port), timeout=5)
        except OSError as error:
            print(f"# connection {index} failed: {error}")
            continue
        if index >= silent:
            s.sendall(HALF_UPGRADE)
        s.setblocking(False)
        sockets.append(s)
    return sockets


def still_open(sockets):
    count = 0
    for s in sockets:
        try:
            if s.recv(4096, socket.MSG_PEEK) == b"":
                continue  # closed by the server
        except BlockingIOError:
            pass
        except OSError:
            continue
        count += 1
    return count


def hold(args):
    sockets = []
    opened_in = []

    def opener():
        begin = time.monotonic()
        open_sockets(args.host, args.port, args.sockets, args.half, sockets)
        opened_in.append(time.monotonic() - begin)

    start = time.monotonic()
    thread = threading.Thread(target=opener, daemon=True)
    thread.start()
    print("seconds\theld_by_server\topen_at_client\trss_mb")
    while True:
        elapsed = time.monotonic() - start
        print(f"{elapsed:.1f}\t{held_connections(args.server_pid, args.port)}\t"
              f"{still_open(list(sockets))}\t{resident_mb(args.server_pid):.1f}", flush=True)
        if elapsed >= args.duration:
            break
        time.sleep(args.interval)
    thread.join()
    print(f"# {len(sockets)} sockets opened in {opened_in[0]:.1f} s")
    for s in sockets:
        s.close()


def rounds(args):
    print("round\trss_mb\theld_after_close")
    print(f"0\t{resident_mb(args.server_pid):.1f}\t{held_connections(args.server_pid, args.port)}")
    for round_index in range(1, args.rounds + 1):
        sockets = open_sockets(args.host, args.port, args.sockets, args.half)
        time.sleep(args.hold_seconds)
        for s in sockets:
            s.close()
        time.sleep(args.settle_seconds)
        print(f"{round_index}\t{resident_mb(args.server_pid):.1f}\t"
              f"{held_connections(args.server_pid, args.port)}", flush=True)
    if args.trim:
        # Memory the allocator keeps but no object uses goes back on request.
        subprocess.run(["gdb", "-p", str(args.server_pid), "-batch", "-ex", "call (int)malloc_trim(0)"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        print(f"trim\t{resident_mb(args.server_pid):.1f}\t{held_connections(args.server_pid, args.port)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["hold", "rounds"])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=1234)
    parser.add_argument("--server-pid", type=int, required=True)
    parser.add_argument("--sockets", type=int, default=1000, help="silent TCP connections")
    parser.add_argument("--half", type=int, default=0, help="connections that send half an upgrade")
    parser.add_argument("--duration", type=float, default=20, help="hold: seconds to observe")
    parser.add_argument("--interval", type=float, default=1, help="hold: seconds between samples")
    parser.add_argument("--rounds", type=int, default=16)
    parser.add_argument("--hold-seconds", type=float, default=2, help="rounds: seconds each round is held")
    parser.add_argument("--settle-seconds", type=float, default=1, help="rounds: seconds after closing")
    parser.add_argument("--trim", action="store_true",
                        help="rounds: finally call malloc_trim(0) in the server through gdb")
    args = parser.parse_args()
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    hold(args) if args.mode == "hold" else rounds(args)


if __name__ == "__main__":
    main()
