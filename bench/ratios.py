#!/usr/bin/env python3
"""Runs the benchmark program and prints the engine's throughput ratios as a table.

Usage: bench/ratios.py [--readme FILE] BUILD/bench/karvelo_bench [benchmark options...]
e.g.   bench/ratios.py build/bench/karvelo_bench --benchmark_min_time=1 --benchmark_repetitions=5

Each BM_x/engine/y is paired with every other board of the same BM_x/.../y in the same run: the
plain rendition (oracle) and, when the program was built with it, tdoku. The ratio is the engine's
items per second over the other's (medians when repeated); the spread is the lowest and highest
ratio of the repetitions taken pairwise. Repetitions run interleaved at random, so that on a
shared, noisy machine both sides of a pair see the same conditions. The table starts with where
the run happened (compiler, flags, build type, processor, date). With --readme, the table also
replaces the section between the markers `<!-- ratios:begin -->` and `<!-- ratios:end -->` of
FILE. The exit status is 1 when a target is missed.
"""
import json
import os
import platform
import subprocess
import sys
import tempfile

# Lowest acceptable ratio of each pair, by family (or family/set) and the board compared with;
# and the slowest single puzzle allowed (ms).
RATIO_TARGETS = {
    ("BM_ShowAnswer/17clue", "oracle"): 300.0,
    ("BM_ShowAnswer", "oracle"): 50.0,
    ("BM_Generate", "oracle"): 10.0,
    ("BM_ShowAnswerSet/17clue", "tdoku"): 1.1,
    ("BM_ShowAnswerSet/multi1000", "tdoku"): 2.0,
    ("BM_ShowAnswerSet", "tdoku"): 1.0,
}
WORST_MS_LIMIT = 5.0
CONTEXT_KEYS = ("date", "host_name", "cpu_model", "num_cpus", "mhz_per_cpu", "compiler",
                "build_type", "engine_flags", "tdoku_flags", "library_build_type")


def target_for(family, board, name):
    return RATIO_TARGETS.get((f"{family}/{name}", board), RATIO_TARGETS.get((family, board)))


def run_benchmarks(binary, extra):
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
            return json.load(f)


def collect(data):
    """run name -> {"median": entry, "reps": [items per second...], "error": message}"""
    runs = {}
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        run = runs.setdefault(name, {"median": None, "reps": [], "error": None})
        if b.get("error_occurred"):
            run["error"] = b.get("error_message", "error")
        elif b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                run["median"] = b
        else:
            run["reps"].append(b)
    for run in runs.values():
        if run["median"] is None and run["reps"]:
            run["median"] = run["reps"][0]
    return runs


def rows_of(runs):
    rows, missed = [], []
    for name, engine in runs.items():
        parts = name.split("/")
        if len(parts) != 3 or parts[1] != "engine":
            continue
        family, _, set_name = parts
        for other_name, other in runs.items():
            o = other_name.split("/")
            if len(o) != 3 or o[0] != family or o[2] != set_name or o[1] == "engine":
                continue
            board = o[1]
            pair = f"{family}/{set_name}"
            target = target_for(family, board, set_name)
            if engine["error"] or other["error"]:
                rows.append((pair, board, "-", "-", "ERROR", "", "", "",
                             engine["error"] or other["error"]))
                missed.append(pair)
                continue
            mine, theirs = engine["median"], other["median"]
            ratio = mine["items_per_second"] / theirs["items_per_second"]
            pairwise = [a["items_per_second"] / b["items_per_second"]
                        for a, b in zip(engine["reps"], other["reps"])]
            spread = (f"{min(pairwise):.2f}-{max(pairwise):.2f}" if len(pairwise) > 1 else "")
            verdict = "ok"
            if target is not None and ratio < target:
                verdict = f"MISSED ({ratio / target:.0%} of target)"
            worst = ""
            if "worst_ms" in mine:
                worst = f"{mine['worst_ms']:.2f} (line {int(mine['worst_line'])})"
                if mine["worst_ms"] > WORST_MS_LIMIT:
                    verdict += f"; worst > {WORST_MS_LIMIT:g} ms"
            if verdict != "ok":
                missed.append(pair)
            rows.append((pair, board, f"{mine['items_per_second']:.1f}",
                         f"{theirs['items_per_second']:.1f}", f"{ratio:.2f}x", spread,
                         f">= {target:g}x" if target is not None else "", worst, verdict))
    rows.sort(key=lambda r: (r[1] != "tdoku", not r[0].startswith("BM_ShowAnswer"), r[0]))
    return rows, missed


HEADER = ("pair", "vs", "engine/s", "other/s", "ratio", "spread", "target", "worst ms",
          "verdict")


def context_lines(data, repetitions):
    context = dict(data.get("context", {}))
    if "cpu_model" not in context:
        context["cpu_model"] = platform.processor() or platform.machine()
    lines = [f"{key}: {context[key]}" for key in CONTEXT_KEYS if key in context]
    lines.append(f"repetitions: {repetitions}")
    return lines


def text_table(rows):
    widths = [max(len(str(r[i])) for r in rows + [HEADER]) for i in range(len(HEADER))]
    return ["  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip()
            for r in [HEADER, tuple("-" * w for w in widths)] + rows]


def markdown_table(rows):
    lines = ["| " + " | ".join(HEADER) + " |", "|" + "---|" * len(HEADER)]
    lines += ["| " + " | ".join(str(c) for c in r) + " |" for r in rows]
    return lines


def update_readme(path, context, rows, command):
    begin, end = "<!-- ratios:begin -->", "<!-- ratios:end -->"
    with open(path) as f:
        text = f.read()
    if begin not in text or end not in text:
        sys.exit(f"{path}: no {begin} ... {end} section to replace")
    section = [begin, "", "```", *context, f"command: {command}", "```", "",
               *markdown_table(rows), "", end]
    head, rest = text.split(begin, 1)
    tail = rest.split(end, 1)[1]
    with open(path, "w") as f:
        f.write(head + "\n".join(section) + tail)


def main():
    args = sys.argv[1:]
    readme = None
    if len(args) >= 2 and args[0] == "--readme":
        readme, args = args[1], args[2:]
    if not args:
        sys.exit(__doc__)
    binary, extra = args[0], args[1:]
    data = run_benchmarks(binary, list(extra))
    runs = collect(data)
    rows, missed = rows_of(runs)
    repetitions = max((len(r["reps"]) for r in runs.values()), default=0)
    context = context_lines(data, repetitions)
    for line in context + [""] + text_table(rows):
        print(line)
    if readme:
        command = " ".join(["bench/ratios.py", os.path.basename(binary)] + extra)
        update_readme(readme, context, rows, command)
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
