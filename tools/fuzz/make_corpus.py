#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora from a recorded game.

    make_corpus.py <recording.jsonl> <output dir>

The recording (tools/recording) holds every frame the server sent to one
player of a training game. It seeds the client's receive path as it is and
in windows; the player's own moves in it become the requests that seed the
server, the same requests as masked frames seed the frame reader, and its
bids and cards, as raw moves, seed the engine."""
import json
import os
import struct
import sys


def write(directory, name, data):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "wb") as f:
        f.write(data)


def compact(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False).encode()


def masked_frame(payload, opcode=0x1, final=True):
    key = bytes([0x37, 0xfa, 0x21, 0x3d])
    head = bytes([(0x80 if final else 0) | opcode])
    n = len(payload)
    if n < 126:
        head += bytes([0x80 | n])
    elif n <= 0xFFFF:
        head += bytes([0x80 | 126]) + struct.pack(">H", n)
    else:
        head += bytes([0x80 | 127]) + struct.pack(">Q", n)
    return head + key + bytes(b ^ key[i & 3] for i, b in enumerate(payload))


def main():
    recording, out = sys.argv[1], sys.argv[2]
    with open(recording, "rb") as f:
        frames = [line.strip() for line in f if line.strip()]
    messages = [json.loads(frame) for frame in frames]

    # Client: the whole game, then windows of it (each a short input).
    client = os.path.join(out, "client_receive")
    write(client, "whole_game", b"\n".join(frames))
    found = frames[1]
    for start in range(0, len(frames), 24):
        window = frames[start:start + 24]
        if start > 1:
            window = [frames[0], found] + window  # a table to play on
        write(client, "window_%03d" % start, b"\n".join(window))
    # The same game with time passing between frames, as the animations
    # the server waits for would let it.
    write(client, "whole_game_paced", b"\n~700\n".join(frames))

    # The recorded player's own moves, as the requests it sent.
    seat = next(m["playerPosition"] for m in messages if m.get("type") == "gameFound")
    requests = [
        {"type": "register", "playerName": "Fuzz", "avatar": "avataaars3.svg", "banner": "",
         "version": 10, "wasInGame": False},
        {"type": "joinTraining", "gameMode": "coinche"},
    ]
    moves = []
    for m in messages:
        if m.get("type") == "bidMade" and m.get("playerIndex") == seat:
            requests.append({"type": "makeBid", "bidValue": m["bidValue"], "suit": m["suit"]})
        elif m.get("type") == "cardPlayed" and m.get("playerIndex") == seat:
            requests.append({"type": "playCard", "cardIndex": m["cardIndex"],
                             "cardValue": m["cardValue"], "cardSuit": m["cardSuit"]})
        if m.get("type") == "bidMade":
            suit = m["suit"] % 10
            moves += [7, m["bidValue"] & 31, (m["playerIndex"] & 3) | (suit << 2)]
        elif m.get("type") == "cardPlayed":
            moves += [8, m["cardValue"] % 16, (m["playerIndex"] & 3) | ((m["cardSuit"] % 10) << 2)]
    server = os.path.join(out, "server_requests")
    lines = [compact(r) for r in requests]
    write(server, "training_game", b"\n".join(lines))
    write(server, "training_start", b"\n".join(lines[:6]))
    write(server, "training_belote", b"\n".join(
        [lines[0], compact({"type": "joinTraining", "gameMode": "belote"})] + lines[2:8]))
    register = [b"@%d " % i + compact(dict(requests[0], playerName="Fuzz%d" % i)) for i in range(4)]
    write(server, "four_in_queue", b"\n".join(
        register + [b"@%d " % i + compact({"type": "joinMatchmaking", "gameMode": "coinche"}) for i in range(4)]))
    write(server, "lobby", b"\n".join(register[:2] + [
        b"@0 " + compact({"type": "createPrivateLobby", "gameMode": "coinche"}),
        b"@1 " + compact({"type": "joinPrivateLobby", "code": "ABCDEF"}),
        b"@0 " + compact({"type": "lobbyReady", "ready": True}),
        b"@0 " + compact({"type": "startLobbyGame"}),
        b"@0 " + compact({"type": "setLobbyGameMode", "gameMode": "belote"}),
        b"@0 " + compact({"type": "leaveLobby"}),
    ]))
    # Accounts (the harness's database holds alice@ ... dave@example.com),
    # drops and resumes, time passing, a code from the outbox.
    login = [b"@%d " % i + compact({"type": "loginAccount", "email": "%s@example.com" % name,
                                    "password": "motdepasse1", "version": 10})
             for i, name in enumerate(["alice", "bob", "carole", "dave"])]
    write(server, "accounts_friends", b"\n".join(login[:2] + [
        b"@0 " + compact(dict(requests[0], playerName="Alice")),
        b"@1 " + compact(dict(requests[0], playerName="Bob")),
        b"@0 " + compact({"type": "sendFriendRequest", "targetPseudo": "Bob"}),
        b"@1 " + compact({"type": "acceptFriendRequest", "requesterPseudo": "Alice"}),
        b"@0 " + compact({"type": "getFriendsList"}),
        b"@0 " + compact({"type": "createPrivateLobby", "gameMode": "coinche"}),
        b"@0 " + compact({"type": "inviteToLobby", "targetPseudo": "Bob"}),
        b"@1 " + compact({"type": "getStats", "pseudo": "Alice"}),
        b"@0 " + compact({"type": "changePseudo", "currentPseudo": "Alice", "newPseudo": "Alicia"}),
        b"@1 " + compact({"type": "setAnonymous", "anonymous": True}),
    ]))
    write(server, "drop_and_resume", b"\n".join(login[:1] + [
        b"@0 " + compact(dict(requests[0], playerName="Alice")),
        b"@0 " + compact({"type": "joinTraining", "gameMode": "coinche"}),
        b"@0 ?",
        b"@0 !",
        b"@0 ~30",
        b"@0 " + compact(dict(requests[0], playerName="Alice", wasInGame=True, resumeToken="$TOKEN")),
        b"@0 ?",
        b"@1 " + compact(dict(requests[0], playerName="Alice", resumeToken="$TOKEN0")),
        b"@0 ^",
    ]))
    write(server, "register_with_code", b"\n".join([
        compact({"type": "requestVerificationCode", "email": "eve@example.com", "pseudo": "Eve",
                 "password": "motdepasse2", "version": 10}),
        compact({"type": "verifyCodeAndRegister", "email": "eve@example.com", "code": "$CODE",
                 "pseudo": "Eve", "password": "motdepasse2", "version": 10}),
        compact({"type": "forgotPassword", "email": "bob@example.com"}),
        b"~3600",
        compact({"type": "loginAccount", "email": "eve@example.com", "password": "motdepasse2", "version": 10}),
    ]))
    write(server, "wrong_passwords_and_codes", b"\n".join(
        [compact({"type": "loginAccount", "email": "alice@example.com", "password": "faux%d" % i, "version": 10})
         for i in range(7)] + [
            b"~40", login[0][3:], compact(dict(requests[0], playerName="Alice")),
            compact({"type": "joinPrivateLobby", "code": "ZZZZ"}), b"~600",
            compact({"type": "joinPrivateLobby", "code": "ZZZZ"})]))
    # A signed-in player's training game left to the bots (each step lets
    # the turn timeouts pass), then its review and the history.
    write(server, "review_after_game", b"\n".join(login[:1] + [
        b"@0 " + compact(dict(requests[0], playerName="Alice")),
        b"@0 " + compact({"type": "joinTraining", "gameMode": "coinche"})] + [b"~1"] * 150 + [
        compact({"type": "getGameHistory"}),
        compact({"type": "getGameReview", "id": "$REVIEW"})]))
    write(server, "forfeit_and_rehumanize", b"\n".join(lines[:3] + [
        compact({"type": "rehumanize"}), compact({"type": "sendEmoji", "emojiId": 3}),
        compact({"type": "forfeit"})]))

    # Frame reader: a header byte (size limit), a piece seed, then frames.
    frames_dir = os.path.join(out, "ws_frames")
    stream = b"".join(masked_frame(line) for line in lines[:12])
    write(frames_dir, "requests", bytes([12, 5]) + stream)
    write(frames_dir, "fragmented", bytes([12, 3]) + masked_frame(lines[0][:10], final=False)
          + masked_frame(b"", opcode=0x9) + masked_frame(lines[0][10:], opcode=0x0))
    write(frames_dir, "ping_close", bytes([4, 9]) + masked_frame(b"sync", opcode=0x9)
          + masked_frame(struct.pack(">H", 1000) + "fin".encode(), opcode=0x8))
    write(frames_dir, "long_length", bytes([12, 1]) + masked_frame(b"x" * 300) + masked_frame(b"y" * 70000))

    # Handshake: a size byte, then the upgrade request a browser sends.
    handshake = (b"GET /ws HTTP/1.1\r\nHost: 127.0.0.1:1234\r\nUpgrade: websocket\r\n"
                 b"Connection: keep-alive, Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                 b"Sec-WebSocket-Version: 13\r\nOrigin: http://localhost\r\n\r\n")
    write(os.path.join(out, "ws_handshake"), "upgrade", bytes([255]) + handshake)

    # Link: an upgrade byte, then (step, amount, bytes) steps: requests and
    # replies, a peer that stops reading under a burst, closes both ways.
    link = os.path.join(out, "ws_link")
    write(link, "talk", bytes([1]) + bytes([1, 7]) + b'{"a":1}' + bytes([4, 10, 11, 2, 2, 4]) + b"ping"
          + bytes([11, 3, 6, 0]))
    write(link, "unread_burst", bytes([1]) + bytes([8, 1, 10, 200, 11, 5, 10, 255, 11, 7, 8, 0, 11, 7]))
    write(link, "peer_closes", bytes([1]) + bytes([3, 2]) + struct.pack(">H", 1000) + bytes([11, 3, 4, 5, 11, 2]))
    write(link, "no_upgrade", bytes([0]) + bytes([4, 3, 11, 7]))

    # Engine: mode, seed, target, then the recorded moves as raw moves, and
    # plain legal-move sequences for both modes.
    engine = os.path.join(out, "engine_game")
    write(engine, "recorded_moves", bytes([0]) + struct.pack(">Q", 2024) + bytes([0]) + bytes(moves))
    for mode in (0, 1):
        for seed in (1, 42):
            write(engine, "legal_%d_%d" % (mode, seed),
                  bytes([mode]) + struct.pack(">Q", seed) + bytes([20]) + bytes(range(0, 240, 3)))
    print("corpora written to", out)


if __name__ == "__main__":
    main()
