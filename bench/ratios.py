#!/usr/bin/env python3
"""Runs the benchmark program and prints the engine/oracle throughput ratios as a table.

Usage: bench/ratios.py BUILD/bench/karvelo_bench [benchmark options...]
e.g.   bench/ratios.py build/bench/karvelo_bench --benchmark_min_time=1 --benchmark_repetitions=3

Each BM_x/engine/y is paired with BM_x/oracle/y from the same run; the ratio is the engine's
items per second over the oracle's (the median when repeated). Repetitions run interleaved at
random, so that on a shared, noisy machine both sides of a pair see the same conditions. The exit
status is 1 when a target is missed.
"""
import json
import os
import subprocess
import sys
import tempfile

# Lowest acceptable ratio for each pair, and the slowest single puzzle allowed (ms).
RATIO_TARGETS = {"BM_ShowAnswer/17clue": 300.0, "BM_ShowAnswer": 50.0, "BM_Generate": 10.0}
WORST_MS_LIMIT = 5.0


def target_for(pair):
    return RATIO_TARGETS.get(pair, RATIO_TARGETS[pair.split("/")[0]])


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary, extra = sys.argv[1], sys.argv[2:]
    if not any(a.startswith("--benchmark_enable_random_interleaving") for a in extra):
        extra.append("--benchmark_enable_random_interleaving=true")
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "bench.json")
        # The program's own console report goes to standard error, as progress.
        run = subprocess.run([binary, f"--benchmark_out={out}", "--benchmark_out_format=json"]
                             + extra, stdout=sys.stderr)
        if run.returncode != 0:
            sys.exit(f"{binary} failed with status {run.returncode}")
        with open(out) as f:
            data = json.load(f)

    results = {}  # run name -> the entry used
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("error_occurred"):
            results[name] = b
        elif b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                results[name] = b
        elif name not in results:
            results[name] = b

    rows, missed = [], []
    for name, engine in results.items():
        parts = name.split("/")
        if len(parts) != 3 or parts[1] != "engine":
            continue
        oracle = results.get(f"{parts[0]}/oracle/{parts[2]}")
        pair = f"{parts[0]}/{parts[2]}"
        if oracle is None:
            continue
        if engine.get("error_occurred") or oracle.get("error_occurred"):
            rows.append((pair, "-", "-", "ERROR", "", "", engine.get("error_message", "")
                         or oracle.get("error_message", "")))
            missed.append(pair)
            continue
        ratio = engine["items_per_second"] / oracle["items_per_second"]
        target = target_for(pair)
        verdict = "ok" if ratio >= target else f"MISSED ({ratio / target:.0%} of target)"
        worst = ""
        if "worst_ms" in engine:
            worst = f"{engine['worst_ms']:.2f} (line {int(engine['worst_line'])})"
            if engine["worst_ms"] > WORST_MS_LIMIT:
                verdict += f"; worst > {WORST_MS_LIMIT:g} ms"
        if not verdict.startswith("ok") or "worst >" in verdict:
            missed.append(pair)
        rows.append((pair, f"{engine['items_per_second']:.1f}", f"{oracle['items_per_second']:.1f}",
                     f"{ratio:.1f}x", f">= {target:g}x", worst, verdict))

    rows.sort(key=lambda r: (not r[0].startswith("BM_ShowAnswer"), r[0]))
    header = ("pair", "engine/s", "oracle/s", "ratio", "target", "worst ms", "verdict")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    for r in [header, tuple("-" * w for w in widths)] + rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
