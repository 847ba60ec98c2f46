#!/usr/bin/env python3
"""A peer whose network vanishes (no FIN, no RST) right after a burst of
requests, and how long coinche-server takes to end its link.

The burst of "leaveLobby" requests (answered with nothing) fills the
server's read buffers; the server handles them at its frame pace while the
peer is gone. The peer runs in a network namespace of its own behind a veth
pair whose far end is then set down: a real black hole, which loopback
cannot give. Needs unprivileged user namespaces and veth; run it as

  unshare -rn --fork python3 tools/loadtest/vanished_peer.py <server binary> [frames]

It prints the seconds from the vanishing to the server's end of the link
leaving the established state.
"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import time

PORT = 4321
SERVER_IP, PEER_IP = "10.9.0.1", "10.9.0.2"


def sh(*args):
    subprocess.run(args, check=True)


def frame(payload, opcode=1):
    mask = b"\x11\x22\x33\x44"
    n = len(payload)
    head = bytes([0x80 | opcode]) + (bytes([0x80 | n]) if n < 126 else bytes([0x80 | 126]) + n.to_bytes(2, "big"))
    return head + mask + bytes(b ^ mask[i & 3] for i, b in enumerate(payload))


def peer(frames):
    """In the peer's namespace: upgrade, register, burst, then wait."""
    s = socket.create_connection((SERVER_IP, PORT))
    s.sendall(b"GET / HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
    got = b""
    while b"\r\n\r\n" not in got:
        got += s.recv(4096)
    s.sendall(frame(json.dumps({"type": "register", "playerName": "Fantome", "avatar": "avataaars1.svg",
                                "banner": "", "version": 10, "wasInGame": False}).encode()))
    got = b""
    while b"registered" not in got:
        got += s.recv(4096)
    burst = frame(b'{"type":"leaveLobby"}') * frames
    s.setblocking(False)
    sent, deadline = 0, time.time() + 3
    while sent < len(burst) and time.time() < deadline:
        try:
            sent += s.send(burst[sent:sent + 65536])
        except BlockingIOError:
            time.sleep(0.01)
    print("burst of %d bytes" % sent, flush=True)
    time.sleep(100000)


def established(port):
    out = subprocess.run(["ss", "-Htn", "state", "established", "( sport = :%d )" % port],
                         capture_output=True, text=True).stdout
    return PEER_IP in out


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--peer":
        return peer(int(sys.argv[2]))
    server, frames = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    sh("ip", "link", "set", "lo", "up")
    holder = subprocess.Popen(["unshare", "-n", "sleep", "100000"])
    time.sleep(0.3)
    ns = str(holder.pid)
    sh("ip", "link", "add", "v0", "type", "veth", "peer", "name", "v1")
    sh("ip", "link", "set", "v1", "netns", ns)
    sh("ip", "addr", "add", SERVER_IP + "/24", "dev", "v0")
    sh("ip", "link", "set", "v0", "up")
    sh("nsenter", "-t", ns, "-n", "sh", "-c", "ip link set lo up; ip addr add %s/24 dev v1; ip link set v1 up" % PEER_IP)
    home = tempfile.mkdtemp()
    env = dict(os.environ, HOME=home, QT_QPA_PLATFORM="offscreen")
    srv = subprocess.Popen([server, "--host", SERVER_IP, "--port", str(PORT), "--pace", "0"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    cli = subprocess.Popen(["nsenter", "-t", ns, "-n", sys.executable, __file__, "--peer", str(frames)],
                           stdout=subprocess.PIPE, text=True)
    print(cli.stdout.readline().strip())
    sh("nsenter", "-t", ns, "-n", "ip", "link", "set", "v1", "down")
    vanished = time.time()
    while established(PORT):
        time.sleep(0.5)
    print("link ended %.1f s after the peer vanished" % (time.time() - vanished))
    for p in (cli, srv, holder):
        p.kill()


if __name__ == "__main__":
    main()
