#!/bin/sh
# The human-style solver against the reference rater, side by side in one run on the same
# puzzles: each rates every puzzle of FILE (one puzzle a line, its first field), one thread.
# Prints, per puzzle set, the median of the per-puzzle time ratios (reference / ours), the ratio
# of the totals, our slowest puzzle, and how many puzzles got the same ER, EP and ED.
#
# Usage: bench/rater-vs-reference.sh FILE [KARVELO_CLI]
# The reference's time for a puzzle is its own per-puzzle figure (without the Java start-up,
# which it pays once for the file); ours is the rate command's "ms". Puzzles the reference timed
# at 0 (below its resolution) are left out.
set -eu
file=$1
cli=${2:-build/cli/karvelo-cli}
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
serate=${SERATE:-$here/../../shared/peers/sukaku-explainer/serate.sh}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cut -d' ' -f1 "$file" | cut -c1-81 > "$tmp/puzzles"
SERATE_THREADS=1 SERATE_TIMING=1 "$serate" "$tmp/puzzles" > "$tmp/reference"
"$cli" rate --json --threads 1 "$tmp/puzzles" > "$tmp/ours"
# ours: {"line":N,"puzzle":"...","rating":R,"pearl":P,"diamond":D,"hardest":"...","steps":S,"ms":M}
sed -e 's/.*"puzzle":"\([0-9]*\)","rating":\([0-9.]*\),"pearl":\([0-9.]*\),"diamond":\([0-9.]*\),.*"ms":\([0-9.]*\)}/\1 \2 \3 \4 \5/' \
    "$tmp/ours" > "$tmp/ours.txt"
awk 'NR == FNR { t[$1] = $5; r[$1] = $2 " " $3 " " $4; next }
     ($1 in t) {
         ref = $5; sub(/s$/, "", ref); minutes = 0
         if (ref ~ /m/) { split(ref, mm, "m"); minutes = mm[1]; ref = mm[2] }
         ref = (minutes * 60 + ref) * 1000; ours = t[$1]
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
