#!/bin/sh
# Fuzzes one target, or all of them one after the other, for SECONDS each:
#   tools/fuzz.sh TARGET|all SECONDS [WORK_DIR]
# TARGET is a folder name under fuzz/corpus (store_operations, settings_text, ...). New inputs and
# anything found are kept in WORK_DIR/TARGET (default build-fuzz/fuzz-work), which starts from the
# repository's seeds and grows from run to run; the repository's corpus is only read. Runs at the
# lowest priority, and prints the CPU time and executions of each target.
set -eu
[ $# -ge 2 ] || { echo "usage: tools/fuzz.sh TARGET|all SECONDS [WORK_DIR]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
work=${3:-"$build/fuzz-work"}
if [ "$1" = all ]; then
    targets=$(ls "$root/fuzz/corpus")
else
    [ -d "$root/fuzz/corpus/$1" ] || { echo "tools/fuzz.sh: no target $1" >&2; exit 2; }
    targets=$1
fi
"$root/scripts/build-fuzz.sh" "$build" >/dev/null

status=0
for name in $targets; do
    mkdir -p "$work/$name"
    log="$work/$name.log"
    # An interrupted run (Ctrl-C) still reports; what it found is in the work folder either way.
    nice -n 19 /usr/bin/time -f "cpu_seconds: %U %S" -o "$log.time" \
        "$build/bin/fuzz_$name" -max_total_time="$2" -print_final_stats=1 -artifact_prefix="$work/$name/" \
        "$work/$name" "$root/fuzz/corpus/$name" >"$log" 2>&1 || true
    found=$(ls "$work/$name"/crash-* "$work/$name"/leak-* "$work/$name"/timeout-* "$work/$name"/oom-* 2>/dev/null |
        tr '\n' ' ')
    if [ -n "$found" ]; then
        status=1
    fi
    cpu=$(awk '/^cpu_seconds:/ { printf "%.0f", $2 + $3 }' "$log.time")
    runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
    echo "fuzz_$name: ${cpu}s CPU, ${runs:-?} executions, found: ${found:-nothing} (log: $log)"
done
exit $status
