#!/bin/sh
# Builds the fuzz targets and runs each over its seed corpus (fuzz/corpus/NAME), every input
# once, as a test: a failure is a promise broken by one of them. Fuzzing itself, which takes
# minutes and finds new inputs, is tools/fuzz.sh.
# scripts/run-fuzz-corpora.sh [BUILD_DIR [CMAKE OPTIONS...]] (default build-fuzz)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build-fuzz"}
[ $# -gt 0 ] && shift
"$root/scripts/build-fuzz.sh" "$dir" "$@"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
for corpus in "$root"/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    echo "fuzz_$name: $(ls "$corpus" | wc -l) seed inputs"
    # Given files, the target runs each once and names the one it is running.
    if ! "$dir/bin/fuzz_$name" "$corpus"* >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "fuzz_$name failed on a seed input (its name is above)" >&2
        exit 1
    fi
done
