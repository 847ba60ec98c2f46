#!/usr/bin/env python3
"""Writes the server frames of one complete coinche game, as seen by seat 0,
one JSON message per line. Deterministic: the same file on every run."""
import json
import random
import sys

TRUMP = [7, 8, 12, 13, 10, 14, 9, 11]
PLAIN = [7, 8, 9, 11, 12, 13, 10, 14]
POINTS_TRUMP = {7: 0, 8: 0, 12: 3, 13: 4, 10: 10, 14: 11, 9: 14, 11: 20}
POINTS_PLAIN = {7: 0, 8: 0, 9: 0, 11: 2, 12: 3, 13: 4, 10: 10, 14: 11}


def card(c):
    return {"value": c[1], "suit": c[0]}


def strength(c, trump):
    return TRUMP.index(c[1]) + 10 if c[0] == trump else PLAIN.index(c[1])


def main(out):
    rng = random.Random(2024)
    frames = []
    emit = frames.append
    totals = [0, 0]
    first = 0
    for manche in range(8):
        deck = [(s, v) for s in range(3, 7) for v in range(7, 15)]
        rng.shuffle(deck)
        hands = [deck[i * 8:(i + 1) * 8] for i in range(4)]
        if manche == 0:
            emit({"type": "gameFound", "playerPosition": 0, "reconnection": False,
                  "gameMode": "coinche", "myCards": [card(c) for c in hands[0]],
                  "opponents": [{"position": p, "name": "Bot %d" % p, "avatar": "avataaars%d.svg" % (p + 2),
                                 "cardCount": 8} for p in (1, 2, 3)]})
        else:
            emit({"type": "newManche", "playerPosition": 0, "biddingPlayer": first,
                  "currentPlayer": first, "myCards": [card(c) for c in hands[0]]})
        # Auction: the first player bids, the next raises, the others pass.
        trump = rng.choice([3, 4, 5, 6])
        bidder = first
        for turn in range(6):
            seat = (first + turn) % 4
            emit({"type": "gameState", "biddingPhase": True, "biddingPlayer": seat, "currentPlayer": seat})
            value = 1 + turn if turn < 2 else 14
            if turn < 2:
                bidder = seat
            emit({"type": "bidMade", "playerIndex": seat, "bidValue": value, "suit": trump if turn < 2 else 0})
        if manche % 3 == 1:
            coincher = (bidder + 1) % 4
            emit({"type": "bidMade", "playerIndex": coincher, "bidValue": 12, "suit": 0})
            emit({"type": "surcoincheOffer" if bidder % 2 == 0 else "surcoincheWaiting", "timeLeft": 10})
            emit({"type": "surcoincheTimeUpdate", "timeLeft": 5})
            emit({"type": "surcoincheTimeout"})
        emit({"type": "gameState", "biddingPhase": False, "atout": trump, "currentPlayer": first,
              "biddingWinnerId": bidder, "biddingWinnerAnnonce": 2, "firstPlayerIndex": first})
        leader = first
        scores = [0, 0]
        for trick in range(8):
            played = []
            for k in range(4):
                seat = (leader + k) % 4
                hand = hands[seat]
                led = played[0][1][0] if played else None
                legal = [c for c in hand if c[0] == led] or hand
                state = {"type": "gameState", "currentPlayer": seat, "biddingPhase": False}
                if seat == 0:
                    state["playableCards"] = [card(c) for c in legal]
                emit(state)
                c = rng.choice(legal)
                hand.remove(c)
                idx = hands[seat].index(c) if c in hands[seat] else 0
                emit({"type": "cardPlayed", "playerIndex": seat, "cardIndex": idx,
                      "cardValue": c[1], "cardSuit": c[0]})
                played.append((seat, c))
                if trick == 2 and k == 1 and manche % 2 == 0:
                    emit({"type": "belote", "playerIndex": seat})
            led = played[0][1][0]
            winner = max(played, key=lambda p: strength(p[1], trump) if p[1][0] in (trump, led) else -1)[0]
            pts = sum((POINTS_TRUMP if c[0] == trump else POINTS_PLAIN)[c[1]] for _, c in played)
            scores[winner % 2] += pts + (10 if trick == 7 else 0)
            emit({"type": "pliFinished", "winnerId": winner, "scoreMancheTeam1": scores[0],
                  "scoreMancheTeam2": scores[1]})
            if trick == 1:
                emit({"type": "emojiReaction", "playerIndex": 2, "emojiId": 3})
            leader = winner
        totals[0] += scores[0]
        totals[1] += scores[1]
        emit({"type": "mancheFinished", "scoreTotalTeam1": totals[0], "scoreTotalTeam2": totals[1],
              "scoreMancheTeam1": scores[0], "scoreMancheTeam2": scores[1],
              "capotTeam": 1 if scores[1] == 0 else (2 if scores[0] == 0 else 0),
              "lastBidderIndex": bidder, "bidValue": 2, "contractSuccess": True})
        emit({"type": "newMancheAnimation", "lastBidderIndex": bidder})
        first = (first + 1) % 4
    emit({"type": "gameOver", "winner": 1 if totals[0] >= totals[1] else 2,
          "scoreTeam1": totals[0], "scoreTeam2": totals[1]})
    with open(out, "w") as f:
        for frame in frames:
            f.write(json.dumps(frame, ensure_ascii=False, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "coinche_game.jsonl")
