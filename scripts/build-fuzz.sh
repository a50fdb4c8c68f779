#!/bin/sh
# Configures and builds the fuzz targets in a build tree of their own, with clang, libFuzzer and
# the address and undefined-behaviour sanitizers:
# scripts/build-fuzz.sh [DIR [CMAKE OPTIONS...]] (default build-fuzz).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build-fuzz"}
[ $# -gt 0 ] && shift
"$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCORVANE_FUZZ=ON "$@"
