#!/bin/sh
# Installs what is missing, checks the sources' format, builds Corvane and runs the whole test
# suite: once as released (and packaged), and once more under AddressSanitizer and
# UndefinedBehaviorSanitizer. Warnings are errors here, and only here.
set -eu
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

scripts/check-format.sh

scripts/build.sh build -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/check-test-names.sh build
scripts/check-package.sh build
scripts/run-fuzz-corpora.sh build-fuzz -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_SANITIZE=ON -DCORVANE_BENCHMARKS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
