#!/bin/sh
# The week-long soak, timed: tools/soak.sh [BUILD DIR] [corvane-soak OPTIONS...]
#   tools/soak.sh build --days 7 --seed 1
# Prints corvane-soak's report (moments checked, violations) and, from /usr/bin/time -v, its run
# time and peak memory. Exits as corvane-soak does: non-zero on any violation.
set -eu
dir=${1:-build}
[ $# -gt 0 ] && shift
command -v /usr/bin/time >/dev/null || { echo "soak: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }
cmake --build "$dir" --target corvane-soak >/dev/null
exec /usr/bin/time -v "$dir/bin/corvane-soak" "$@"
