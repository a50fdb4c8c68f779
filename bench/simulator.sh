#!/usr/bin/env bash
# corvane-sim's own cost, on a scratch store that already holds every default, with the default
# trace: how long a simulated day from midnight takes (the median of RUNS runs, default 5, in
# wall-clock and CPU time), and the most memory a simulated week holds at once (its maximum
# resident set size).
#
#   bench/simulator.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
sim=build/bin/corvane-sim
command -v /usr/bin/time >/dev/null || { echo "simulator: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
store=$scratch/settings.db
"$sim" --store "$store" --for 0 >/dev/null

# The median of a column of numbers on standard input.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %U %S' -o "$scratch/run" \
        "$sim" --store "$store" --start "2026-12-07 00:00:00" --for 86400 >/dev/null
    cat "$scratch/run" >>"$scratch/runs"
done
wall=$(awk '{ print $1 }' "$scratch/runs" | median)
cpu=$(awk '{ print $2 + $3 }' "$scratch/runs" | median)
printf "simulated day: median %.2f s wall, %.2f s CPU over %d runs\n" "$wall" "$cpu" "$runs"

/usr/bin/time -f '%M %e' -o "$scratch/week" \
    "$sim" --store "$store" --start "2026-12-07 00:00:00" --for 604800 >/dev/null
awk '{ printf "simulated week: peak memory %.1f MB (%d kB), %.1f s wall\n", $1 / 1024, $1, $2 }' "$scratch/week"
