#!/usr/bin/env python3
"""Non-reading clients against coinche-server: WebSocket links that send
small requests as fast as they can and never read a reply, beside one
bystander that pings the server every 100 ms.

Prints, every second, the server's resident memory and the links it has
closed so far, then the bystander's ping round trip (median, 99th
percentile, worst) over the run and the server's largest resident memory.
The server must run on this machine (its memory is read from /proc):

  coinche-server --port 23431 --max-per-address 32 &
  unread_links.py --port 23431 --server-pid $! --links 32 --duration 30

Every socket goes to the loopback address given and the run stops by itself
after --duration seconds.
"""
import argparse
import base64
import os
import socket
import struct
import threading
import time

from procinfo import resident_mb

REQUEST = b'{"a":1}'  # 7 bytes, answered with an error message of ~50 bytes


def frame(opcode, payload):
    """One masked client frame (payloads under 126 bytes)."""
    mask = os.urandom(4)
    masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
    return bytes([0x80 | opcode, 0x80 | len(payload)]) + mask + masked


def upgrade(host, port, receive_buffer=None):
    sock = socket.create_connection((host, port), timeout=5)
    if receive_buffer:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    key = base64.b64encode(os.urandom(16)).decode()
    sock.sendall((f"GET / HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                  f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                  f"Sec-WebSocket-Version: 13\r\n\r\n").encode())
    reply = b""
    while b"\r\n\r\n" not in reply:
        chunk = sock.recv(4096)
        if not chunk:
            raise ConnectionError("closed during the upgrade")
        reply += chunk
    if b" 101 " not in reply.split(b"\r\n", 1)[0]:
        raise ConnectionError("upgrade refused")
    return sock, reply.split(b"\r\n\r\n", 1)[1]


class Flooder(threading.Thread):
    """One link that writes requests until the server cuts it, then opens
    another, until the deadline."""

    def __init__(self, host, port, deadline, stats, lock):
        super().__init__(daemon=True)
        self.host, self.port, self.deadline = host, port, deadline
        self.stats, self.lock = stats, lock
        self.batch = b"".join(frame(0x1, REQUEST) for _ in range(2000))

    def run(self):
        while time.monotonic() < self.deadline:
            try:
                sock, _ = upgrade(self.host, self.port, receive_buffer=4096)
            except OSError:
                time.sleep(0.05)
                continue
            with self.lock:
                self.stats["opened"] += 1
            sock.settimeout(0.5)
            try:
                while time.monotonic() < self.deadline:
                    try:
                        sock.sendall(self.batch)
                    except socket.timeout:
                        continue  # the server stopped reading for a while
                    with self.lock:
                        self.stats["requests"] += 2000
            except OSError:
                with self.lock:
                    self.stats["cut"] += 1
            finally:
                sock.close()


def bystander(host, port, deadline, samples):
    sock, pending = upgrade(host, port)
    sock.settimeout(30)
    buffer = pending
    while time.monotonic() < deadline:
        payload = struct.pack("!d", time.monotonic())
        sent = time.monotonic()
        sock.sendall(frame(0x9, payload))
        while True:  # read up to our pong; the server's own pings are skipped
            while len(buffer) < 2:
                buffer += sock.recv(4096)
            length = buffer[1] & 0x7F
            header = 2 + (2 if length == 126 else 8 if length == 127 else 0)
            while len(buffer) < header:
                buffer += sock.recv(4096)
            if length == 126:
                length = struct.unpack("!H", buffer[2:4])[0]
            elif length == 127:
                length = struct.unpack("!Q", buffer[2:10])[0]
            while len(buffer) < header + length:
                buffer += sock.recv(4096)
            opcode, body = buffer[0] & 0x0F, buffer[header:header + length]
            buffer = buffer[header + length:]
            if opcode == 0x9:
                sock.sendall(frame(0xA, body))
            elif opcode == 0xA and body == payload:
                break
        samples.append(time.monotonic() - sent)
        time.sleep(max(0.0, 0.1 - (time.monotonic() - sent)))
    sock.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--server-pid", type=int, required=True)
    parser.add_argument("--links", type=int, default=32, help="non-reading links at once")
    parser.add_argument("--duration", type=float, default=30.0, help="seconds")
    args = parser.parse_args()
    if not args.host.startswith("127.") and args.host not in ("localhost", "::1"):
        parser.error("loopback addresses only")

    deadline = time.monotonic() + args.duration
    stats, lock, samples = {"opened": 0, "cut": 0, "requests": 0}, threading.Lock(), []
    watcher = threading.Thread(target=bystander, args=(args.host, args.port, deadline, samples), daemon=True)
    watcher.start()
    time.sleep(0.5)
    flooders = [Flooder(args.host, args.port, deadline, stats, lock) for _ in range(args.links)]
    for flooder in flooders:
        flooder.start()
    peak = resident_mb(args.server_pid)
    start = time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(1.0)
        rss = resident_mb(args.server_pid)
        peak = max(peak, rss)
        with lock:
            print(f"{time.monotonic() - start:5.1f} s  server {rss:7.1f} MiB  links opened {stats['opened']}"
                  f"  cut {stats['cut']}  requests {stats['requests']}", flush=True)
    for flooder in flooders:
        flooder.join(timeout=5)
    watcher.join(timeout=35)
    ordered = sorted(samples)
    if not ordered:
        print("bystander: no pong at all")
        return
    pick = lambda p: ordered[min(len(ordered) - 1, int(p * len(ordered)))] * 1000.0
    print(f"bystander: {len(ordered)} pings, median {pick(0.5):.2f} ms, p99 {pick(0.99):.2f} ms, "
          f"worst {ordered[-1] * 1000.0:.2f} ms")
    print(f"server: peak {peak:.1f} MiB, now {resident_mb(args.server_pid):.1f} MiB; "
          f"links opened {stats['opened']}, cut by the server {stats['cut']}")


if __name__ == "__main__":
    main()
