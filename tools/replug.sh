#!/bin/sh
# The relay board pulled out and plugged back in under a running headless controller, timed:
#   tools/replug.sh [BUILD DIR] [corvane-replug OPTIONS...]
#   tools/replug.sh build --cycles 20 --gone-ms 3000
# Prints each cycle's time to the full lamp state and the controller's CPU use while the board is
# gone. Exits as corvane-replug does: non-zero when a cycle is not back in time.
set -eu
dir=${1:-build}
[ $# -gt 0 ] && shift
cmake --build "$dir" --target corvane-replug >/dev/null
exec "$dir/bin/corvane-replug" "$@"
