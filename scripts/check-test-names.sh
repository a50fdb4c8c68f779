#!/bin/sh
# Checks that the tests of one build tree have readable names that stay the same from build to
# build: scripts/check-test-names.sh BUILD_DIR
# A parameter gtest cannot print comes out as its raw bytes ("32-byte object <...>"), and those
# hold pointers, so the listed name changes with every build.
set -eu
if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
binary=$1/bin/corvane_tests
if [ ! -x "$binary" ]; then
    echo "check-test-names: no test program at $binary; build first" >&2
    exit 2
fi

list=$("$binary" --gtest_list_tests) || {
    echo "check-test-names: $binary --gtest_list_tests failed" >&2
    exit 1
}
bad=$(printf '%s\n' "$list" | grep -E -e '-byte object' -e '0x[0-9A-Fa-f]{4,}' || true)
if [ -n "$bad" ]; then
    echo "check-test-names: these tests print raw bytes or an address in their name; give the case" >&2
    echo "struct a PrintTo(const Case&, std::ostream*) and its suite a name generator:" >&2
    printf '%s\n' "$bad" >&2
    exit 1
fi
echo "check-test-names: $(printf '%s\n' "$list" | grep -c '^  ') test names are readable"
