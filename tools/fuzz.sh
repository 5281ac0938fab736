#!/usr/bin/env bash
# Fuzzes with libFuzzer: builds the fuzz programs with clang into build-fuzz (every library of
# ours carries the coverage instrumentation and the sanitizers), runs each target named (default:
# all of them) from its committed corpus for RUNS executions, then merges what it found back into
# fuzz/corpus/<target>, minimised. Prints executions, coverage, corpus size and peak memory.
#
#   tools/fuzz.sh [--runs N] [engine] [cli] [file] [logic] [save]     (default: 10000000 runs)
#
# AddressSanitizer keeps freed memory in quarantine to catch later use of it; every input's
# copies and strings pass through it, and with its default size of 256 MB the resident memory
# climbs for most of a run before it levels off. A 16 MB quarantine keeps a run flat.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=10000000
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=(engine cli file logic save)

bash "$here/tools/deps.sh" clang-14 libclang-rt-14-dev
build="$here/build-fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++-14 -DKARVELO_GUI=OFF -DKARVELO_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]/#/karvelo_fuzz_}"

export ASAN_OPTIONS=quarantine_size_mb=16:thread_local_quarantine_size_kb=64:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in "${targets[@]}"; do
    program="$build/fuzz/karvelo_fuzz_$target"
    corpus="$here/fuzz/corpus/$target"
    work="$build/fuzz-work/$target"
    rm -rf "$work" && mkdir -p "$work/grown" "$work/merged"
    options=()
    [ -f "$here/fuzz/$target.dict" ] && options=(-dict="$here/fuzz/$target.dict")
    # The command line's inputs are whole files of puzzle lines, each one solved: past a few
    # lines an input adds no coverage and only slows the run (from 16,000 to 900 inputs a second
    # once libFuzzer lets them grow to 4 KB), so they stay within six lines.
    [ "$target" = cli ] && options+=(-max_len=512)
    echo "== $target: $runs runs (log: $work/run.log)"
    "$program" -runs="$runs" -timeout=25 -print_final_stats=1 -artifact_prefix="$work/" \
        "${options[@]}" "$work/grown" "$corpus" >"$work/run.log" 2>&1 || {
        tail -40 "$work/run.log"
        exit 1
    }
    "$program" -merge=1 "$work/merged" "$corpus" "$work/grown" >"$work/merge.log" 2>&1
    rm -f "$corpus"/*
    cp "$work/merged"/* "$corpus"/
    grep -E '^#[0-9]+[[:space:]]+DONE' "$work/run.log" | tail -1
    grep -E 'stat::(number_of_executed_units|peak_rss_mb)' "$work/run.log"
    echo "corpus: $(find "$corpus" -type f | wc -l) inputs, $(du -sb "$corpus" | cut -f1) bytes" \
         "($(grep -Eo 'MERGE-OUTER: [0-9]+ new files' "$work/merge.log" | tail -1))"
done
