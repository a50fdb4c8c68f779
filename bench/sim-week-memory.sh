#!/usr/bin/env bash
# The most memory corvane-sim holds at once over a simulated week from midnight with the default
# trace (its maximum resident set size), on a scratch store that already holds every default.
#
#   bench/sim-week-memory.sh
set -euo pipefail
cd "$(dirname "$0")/.."
sim=build/bin/corvane-sim
command -v /usr/bin/time >/dev/null || { echo "sim-week-memory: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
store=$scratch/settings.db
"$sim" --store "$store" --for 0 >/dev/null

/usr/bin/time -f '%M %e' -o "$scratch/run" \
    "$sim" --store "$store" --start "2026-12-07 00:00:00" --for 604800 >/dev/null
awk '{ printf "simulated week: peak memory %.1f MB (%d kB), %.1f s wall\n", $1 / 1024, $1, $2 }' "$scratch/run"
