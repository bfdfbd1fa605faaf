#!/usr/bin/env python3
"""Writes openings-far.txt: 60 openings of three stones for the match runner
(OPENINGS=bench/strength/openings-far.txt bench/strength/match.sh ...).

With the kit's openings, the side that opened wins nearly nine games in ten
between two strong players of about the same strength, whatever their work:
a match then mostly measures the colours. Here the opener's second stone
stands three or four cells from its first, the other side's stone within two
of it, so that the side to move is not already lost and a stronger player can
show it as either colour. One opening of each symmetry class, 176 in all,
every 176/60-th of them in sorted order: rerunning this gives the same file.
"""
import itertools
import pathlib


def symmetries(stones):
    for sx, sy, swap in itertools.product((1, -1), (1, -1), (False, True)):
        yield tuple(((y * sy, x * sx) if swap else (x * sx, y * sy)) for x, y in stones)


def main():
    seen = set()
    openings = []
    for w in itertools.product(range(-2, 3), repeat=2):
        if w == (0, 0):
            continue
        for b in itertools.product(range(-4, 5), repeat=2):
            if max(abs(b[0]), abs(b[1])) < 3 or b == w:
                continue
            stones = [(0, 0), w, b]
            key = min(symmetries(stones))
            if key not in seen:
                seen.add(key)
                openings.append(stones)
    openings.sort()
    step = len(openings) / 60
    picked = [openings[int(i * step)] for i in range(60)]
    out = pathlib.Path(__file__).with_name("openings-far.txt")
    out.write_text("".join(", ".join(f"{x},{y}" for x, y in o) + "\n" for o in picked))


if __name__ == "__main__":
    main()
