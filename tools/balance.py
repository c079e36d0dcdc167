#!/usr/bin/env python3
"""The game's balance as a new player meets it: the bot plays N flights from a fresh data folder
and this prints, flight by flight, the distance, the coins, the balance and what was bought, then
the medians the balance is judged by.

    tools/balance.py [--seed S] [--flights N] [--skill casual|perfect] [--game build/release/vortelan]
"""

import argparse
import json
import statistics
import subprocess
import sys
import tempfile

LAB_APPROACH = 9500  # metres
LONGEST_GAME = 180  # seconds of game time


def play(game, seed, flights, skill):
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run(
            [game, "--headless", "--autoplay", str(flights), "--json", "--seed", str(seed), "--skill", skill,
             "--data-dir", data],
            capture_output=True, text=True, check=False)
    games = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    if run.returncode != 0 or len(games) < flights:
        sys.stderr.write(run.stderr)
    return games


def median_or_none(values):
    return statistics.median(values) if values else None


def report(games):
    dist = [g["distanceWhole"] for g in games]
    print(f"{'flight':>6} {'distance':>9} {'coins':>6} {'balance':>8} {'game s':>7}  bought before it")
    for g in games:
        print(f"{g['flight']:>6} {g['distanceWhole']:>7} m {g['coins']:>6} {g['coinsBalance']:>8} "
              f"{g['gameSeconds']:>7.0f}  {' '.join(g['bought'])}")
    print()
    print(f"median of flights 1-10: {median_or_none(dist[:10])} m")
    print("medians by tens:", ", ".join(str(round(median_or_none(dist[i:i + 10]))) for i in range(0, len(dist), 10)))
    first = next((g["flight"] for g in games if g["distanceWhole"] > LAB_APPROACH), None)
    print(f"first flight past {LAB_APPROACH} m: {first}")
    longest = max(games, key=lambda g: g["gameSeconds"], default=None)
    if longest:
        print(f"longest game: {longest['gameSeconds']:.0f} s (flight {longest['flight']}, "
              f"over {LONGEST_GAME} s: {sum(g['gameSeconds'] > LONGEST_GAME for g in games)})")
    shown = 0
    purchases = [i for i, g in enumerate(games) if g["bought"]][:10]
    for n, i in enumerate(purchases, 1):
        before = median_or_none(dist[max(0, i - 5):i])
        after = median_or_none(dist[i:i + 5])
        ok = before is not None and after is not None and after > before
        shown += ok
        print(f"  purchase {n} before flight {i + 1}: {' '.join(games[i]['bought'])}; "
              f"median of 5 before {before}, after {after}{'' if ok else '  (not shown)'}")
    print(f"purchases shown: {shown} of {len(purchases)}")
    print("levels after the last flight:", games[-1]["levels"] if games else {})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--flights", type=int, default=100)
    parser.add_argument("--skill", default="casual", choices=["casual", "perfect"])
    parser.add_argument("--game", default="build/release/vortelan")
    args = parser.parse_args()
    report(play(args.game, args.seed, args.flights, args.skill))


if __name__ == "__main__":
    main()
