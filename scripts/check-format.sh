#!/bin/sh
# Fails, naming the files, when a C++ source differs from what clang-format makes of it.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "check-format: clang-format is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
unformatted=$(find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' | sort | while read -r file; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || echo "$file"
done)
if [ -n "$unformatted" ]; then
    echo "check-format: these files are not formatted (run clang-format -i on them):" >&2
    echo "$unformatted" >&2
    exit 1
fi
