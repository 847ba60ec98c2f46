#!/usr/bin/env python3
"""An independent implementation of docs/verifiable-deals.md (Python's
hashlib and the `cryptography` package, not libsodium). It writes the test
vectors the C++ derivation is checked against, or checks them:

    reference_deal.py > tests/data/deal_vectors.txt
    reference_deal.py --check tests/data/deal_vectors.txt
"""
import hashlib
import struct
import sys

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms

RANKS = "789TJQKA"
SUITS = "HCDS"  # cœur, trèfle, carreau, pique


def card_name(index):
    return RANKS[index % 8] + SUITS[index // 8]


def deal_key(seed, contributions):
    data = b"coinche-deal-v1" + seed
    for c in contributions:
        raw = c.encode("ascii")
        data += bytes([len(raw)]) + raw
    return hashlib.sha256(data).digest()


def key_stream(key, deal_number, length):
    # cryptography's ChaCha20 takes a 16-byte nonce: the 32-bit block
    # counter (little-endian) then RFC 8439's 12-byte nonce.
    nonce = struct.pack("<I", 0) + bytes(8) + struct.pack(">I", deal_number)
    encryptor = Cipher(algorithms.ChaCha20(key, nonce), mode=None).encryptor()
    return encryptor.update(bytes(length))


def derived_pack(key, deal_number):
    stream = key_stream(key, deal_number, 4096)
    position = 0

    def below(n):
        nonlocal position
        limit = 256 - 256 % n
        while True:
            b = stream[position]
            position += 1
            if b < limit:
                return b % n

    pack = list(range(32))
    for i in range(31, 0, -1):
        j = below(i + 1)
        pack[i], pack[j] = pack[j], pack[i]
    return pack


CASES = [
    ("00" * 32, ["", "", "", ""], 1),
    ("00" * 32, ["", "", "", ""], 2),
    ("ff" * 32, ["", "", "", ""], 1),
    ("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     ["a3f1", "", "", ""], 1),
    ("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     ["a3", "f1", "", ""], 1),
    ("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     ["", "", "", ""], 7),
    ("5e1f0c2d3b4a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0",
     ["0123456789abcdef" * 4, "fedcba9876543210" * 4, "", "42"], 3),
    ("5e1f0c2d3b4a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0",
     ["0123456789abcdef" * 4, "fedcba9876543210" * 4, "", "42"], 4294967295),
]


def vector_line(seed_hex, contributions, deal_number):
    key = deal_key(bytes.fromhex(seed_hex), contributions)
    pack = derived_pack(key, deal_number)
    fields = [seed_hex] + [c or "-" for c in contributions] + [str(deal_number)]
    return " ".join(fields + [",".join(card_name(c) for c in pack)])


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        expected = [l for l in open(sys.argv[2]).read().splitlines() if l and not l.startswith("#")]
        for line in expected:
            parts = line.split()
            contributions = ["" if c == "-" else c for c in parts[1:5]]
            if vector_line(parts[0], contributions, int(parts[5])) != line:
                print("mismatch:", line)
                return 1
        print(len(expected), "vectors agree")
        return 0
    print("# seed c0 c1 c2 c3 (- for empty) dealNumber pack (positions 0..31);")
    print("# cards: rank 789TJQKA, suit H=coeur C=trefle D=carreau S=pique")
    for case in CASES:
        print(vector_line(*case))
    return 0


if __name__ == "__main__":
    sys.exit(main())
