#!/usr/bin/env python3
"""Two builds of the command line rate the same puzzles, taking turns, with the threads each
uses by default (one per core) or --threads N; a puzzle's time on each side is its fastest run.

Prints, for each build, the total, the median, how many puzzles took over 1 s and over 2 s and
the slowest (line and time); then the ratio of the totals and the median of the per-puzzle
ratios (first build / second). Fails if the two disagree on any puzzle's ER, EP, ED, hardest
technique or step count: a change meant to be faster must rate every puzzle the same.

    bench/compare-ratings.py FILE OLD_CLI NEW_CLI [--runs 3] [--threads N]

e.g. the slowest hardest puzzles, main's build against the working tree's:
    cut -c1-81 ../shared/data/hardest-375.txt | sed -n 100,130p > /tmp/slow.txt
    bench/compare-ratings.py /tmp/slow.txt /tmp/main-cli build/cli/karvelo-cli
"""

import argparse
import json
import statistics
import subprocess
import sys


def rate(cli, path, threads):
    command = [cli, "rate", "--json", path]
    if threads is not None:
        command[2:2] = ["--threads", str(threads)]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def summary(name, times):
    ms = sorted(times.values())
    slowest = max(times, key=times.get)
    return (f"{name}: total {sum(ms) / 1000:.1f} s, median {statistics.median(ms):.0f} ms, "
            f"over 1 s {sum(m > 1000 for m in ms)}, over 2 s {sum(m > 2000 for m in ms)}, "
            f"slowest line {slowest} {times[slowest]:.0f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--threads", type=int)
    args = parser.parse_args()

    best = {args.old: {}, args.new: {}}
    ratings = {}
    for _ in range(args.runs):
        for cli in (args.old, args.new):
            for r in rate(cli, args.file, args.threads):
                line = r["line"]
                key = (r["rating"], r["pearl"], r["diamond"], r["hardest"], r["steps"])
                if ratings.setdefault(line, key) != key:
                    sys.exit(f"line {line}: {cli} rates it {key}, the other {ratings[line]}")
                times = best[cli]
                times[line] = min(times.get(line, r["ms"]), r["ms"])

    old, new = best[args.old], best[args.new]
    print(summary(args.old, old))
    print(summary(args.new, new))
    ratios = [old[line] / new[line] for line in old if new.get(line, 0) > 0]
    print(f"old / new: totals {sum(old.values()) / sum(new.values()):.2f}, "
          f"median per puzzle {statistics.median(ratios):.2f} ({len(ratios)} puzzles, "
          f"fastest of {args.runs} runs each)")


if __name__ == "__main__":
    main()
