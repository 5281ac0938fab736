#!/bin/sh
# The human-style solver against the reference rater, side by side in one run on the same
# puzzles: each rates every puzzle of FILE (one puzzle a line, its first field), one thread.
# Prints, per puzzle set, the median of the per-puzzle time ratios (reference / ours), the ratio
# of the totals, our slowest puzzle, and how many puzzles got the same ER, EP and ED.
#
# Usage: [RUNS=5] [REFERENCE_RUNS=2] bench/rater-vs-reference.sh FILE [KARVELO_CLI]
# The reference's time for a puzzle is its own per-puzzle figure (without the Java start-up,
# which it pays once for the file); ours is the rate command's "ms". Each side rates the file
# several times, taking turns, and a puzzle's time is its fastest: on a shared machine the other
# runs are the same work slowed by others'. Puzzles the reference timed at 0 (below its
# resolution) are left out.
set -eu
file=$1
cli=${2:-build/cli/karvelo-cli}
runs=${RUNS:-5}
referenceRuns=${REFERENCE_RUNS:-2}
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
serate=${SERATE:-$here/../../shared/peers/sukaku-explainer/serate.sh}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cut -d' ' -f1 "$file" | cut -c1-81 > "$tmp/puzzles"
: > "$tmp/reference.all"
: > "$tmp/ours.all"
i=0
while [ $i -lt "$runs" ] || [ $i -lt "$referenceRuns" ]; do
    if [ $i -lt "$referenceRuns" ]; then
        # reference: PUZZLE ER EP ED TIME (TIME like 0.12s or 1m2.50s), as milliseconds
        SERATE_THREADS=1 SERATE_TIMING=1 "$serate" "$tmp/puzzles" |
            awk '{ t = $5; sub(/s$/, "", t); minutes = 0
                   if (t ~ /m/) { split(t, mm, "m"); minutes = mm[1]; t = mm[2] }
                   print $1, $2, $3, $4, (minutes * 60 + t) * 1000 }' >> "$tmp/reference.all"
    fi
    if [ $i -lt "$runs" ]; then
        # ours: {"line":N,"puzzle":"...","rating":R,"pearl":P,"diamond":D,"hardest":"...","steps":S,"ms":M}
        "$cli" rate --json --threads 1 "$tmp/puzzles" |
            sed -e 's/.*"puzzle":"\([0-9]*\)","rating":\([0-9.]*\),"pearl":\([0-9.]*\),"diamond":\([0-9.]*\),.*"ms":\([0-9.]*\)}/\1 \2 \3 \4 \5/' \
            >> "$tmp/ours.all"
    fi
    i=$((i + 1))
done
# Each puzzle once, with its fastest time.
fastest() {
    awk '!($1 in t) || $5 < t[$1] { t[$1] = $5; r[$1] = $2 " " $3 " " $4 }
         END { for (p in t) print p, r[p], t[p] }' "$1"
}
fastest "$tmp/reference.all" > "$tmp/reference"
fastest "$tmp/ours.all" > "$tmp/ours.txt"
awk 'NR == FNR { t[$1] = $5; r[$1] = $2 " " $3 " " $4; next }
     ($1 in t) {
         ref = $5; ours = t[$1]
         if (ref <= 0) next # timed below the resolution of the reference
         split(r[$1], o, " ")
         printf "%.6f %.3f %.3f %d\n", ref / (ours > 0.001 ? ours : 0.001), ref, ours,
                (o[1] == $2 && o[2] == $3 && o[3] == $4)
     }' "$tmp/ours.txt" "$tmp/reference" | sort -g > "$tmp/pairs"
awk '{ ratio[NR] = $1; sumRef += $2; sumOurs += $3; if ($3 > slowest) slowest = $3; same += $4 }
     END {
         n = NR; median = n % 2 ? ratio[(n + 1) / 2] : (ratio[n / 2] + ratio[n / 2 + 1]) / 2
         printf "puzzles %d  median per-puzzle ratio %.0fx  total ratio %.0fx  (reference %.1f s, ours %.3f s)  slowest ours %.1f ms  same ER/EP/ED %d\n",
                n, median, sumRef / sumOurs, sumRef / 1000, sumOurs / 1000, slowest, same
     }' "$tmp/pairs"
