#!/bin/bash
# The settings store under kills and under concurrent use, measured by hand (not run by ctest):
#   tools/store-under-stress.sh [BUILD DIR] [KILLS] [SECONDS]
#
# 1. KILLS (default 500) times a corvane-sim saving the COM Port window back and forth between
#    two sets is killed with SIGKILL at a random moment of its run; after each kill the file must
#    pass PRAGMA integrity_check and hold one whole set.
# 2. KILLS times a corvane-settings import of one of two dumps is killed the same way; after each
#    kill the file must pass the check and the store must dump exactly as one of the two.
# 3. For SECONDS (default 60) five processes share one store: a controller running in virtual
#    time, a loop of window Saves, a loop of imports, and two loops of reads (get, dump, init).
#    Every operation that fails (exit status 2, or a message from the program) is counted.
# Prints the figures; exits 1 when any check or operation failed.
set -u
dir=${1:-build}
kills=${2:-500}
seconds=${3:-60}
settings="$dir/bin/corvane-settings"
sim="$dir/bin/corvane-sim"
for program in "$settings" "$sim"; do
    [ -x "$program" ] || { echo "store-under-stress: $program is missing; build first" >&2; exit 2; }
done
command -v sqlite3 >/dev/null || { echo "store-under-stress: sqlite3 is missing (Debian package sqlite3)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="$work/settings.db"
comport='\SOFTWARE\Vek\Corvane\COMPort'
failed=0

integrity() { sqlite3 -readonly "$1" 'PRAGMA integrity_check' 2>&1; }

# What a killed run left in the store: "old" or "new" when the file passes the check and dumps
# (KEY, "" for all) exactly as OLD or NEW, else "bad", with why on standard error.
# verdict WHAT KEY OLD NEW
verdict() {
    local check
    check=$(integrity "$store")
    "$settings" --store "$store" dump ${2:+"$2"} >"$work/found.txt" 2>&1
    if [ "$check" != ok ]; then
        echo "$1: integrity_check: $check" >&2
        echo bad
    elif cmp -s "$work/found.txt" "$3"; then
        echo old
    elif cmp -s "$work/found.txt" "$4"; then
        echo new
    else
        echo "$1: the store holds neither the old nor the new state:" >&2
        cat "$work/found.txt" >&2
        echo bad
    fi
}

# A random delay in milliseconds below $1, as a fraction of a second for sleep.
random_delay() { printf '0.%03d' $((RANDOM % $1)); }

# The sim script: ROUNDS Saves of the COM Port window, alternating the two sets below; an odd
# number of rounds ends with the first set saved.
save_script() {
    local rounds=$1 t=2 round
    for ((round = 0; round < rounds; round++)); do
        echo "$t open frmSerialPort"
        if ((round % 2 == 0)); then
            echo "$t click frmSerialPort.optComPort(1)"
            echo "$t click frmSerialPort.optPhaseA(5)"
            echo "$t click frmSerialPort.optPhaseB(0)"
            echo "$t click frmSerialPort.optPedA(3)"
        else
            echo "$t click frmSerialPort.optComPort(0)"
            echo "$t click frmSerialPort.optPhaseA(2)"
            echo "$t click frmSerialPort.optPhaseB(4)"
            echo "$t click frmSerialPort.optPedA(0)"
        fi
        echo "$t click frmSerialPort.cmdSave"
        t=$((t + 1))
    done
}

# --- 1. Saves killed ---------------------------------------------------------------------------
rm -f "$store"*
"$settings" --store "$store" init || exit 2
save_script 401 >"$work/saves.txt"
"$settings" --store "$store" dump "$comport" >"$work/old-set.txt"
"$sim" --store "$store" --start "2026-12-07 07:00:00" --for 500 --script "$work/saves.txt" --trace message \
    >"$work/sim.out" 2>&1
"$settings" --store "$store" dump "$comport" >"$work/new-set.txt"
if cmp -s "$work/old-set.txt" "$work/new-set.txt" || [ -s "$work/sim.out" ]; then
    echo "store-under-stress: the Saves do not change the store as expected:" >&2
    cat "$work/sim.out" >&2
    exit 2
fi
start=$(date +%s%N)
"$sim" --store "$store" --start "2026-12-07 07:00:00" --for 500 --script "$work/saves.txt" --trace message >/dev/null
run_ms=$((($(date +%s%N) - start) / 1000000))
save_bad=0 saw_old=0 saw_new=0
for ((i = 0; i < kills; i++)); do
    "$sim" --store "$store" --start "2026-12-07 07:00:00" --for 500 --script "$work/saves.txt" --trace message \
        >/dev/null 2>&1 &
    sleep "$(random_delay $((run_ms < 999 ? run_ms + 1 : 999)))"
    kill -9 $! 2>/dev/null
    wait $! 2>/dev/null
    case $(verdict "kill $i of a Save" "$comport" "$work/old-set.txt" "$work/new-set.txt") in
        old) saw_old=$((saw_old + 1)) ;;
        new) saw_new=$((saw_new + 1)) ;;
        *) save_bad=$((save_bad + 1)) ;;
    esac
done
echo "Saves killed: $kills (one run of $run_ms ms), integrity ok and one whole set: $((saw_old + saw_new))" \
    "(old $saw_old, new $saw_new), bad: $save_bad"
failed=$((failed + save_bad))

# --- 2. Imports killed -------------------------------------------------------------------------
rm -f "$store"*
"$settings" --store "$store" init || exit 2
"$settings" --store "$store" dump >"$work/dump-a.txt"
# The second dump differs in every interval length of every program.
sed -E 's/^("[1-5]"=")([0-9]+)"$/\1\29"/' "$work/dump-a.txt" >"$work/dump-b.txt"
"$settings" --store "$store" import "$work/dump-b.txt" || exit 2
"$settings" --store "$store" dump >"$work/dump-b-read.txt"
if cmp -s "$work/dump-a.txt" "$work/dump-b-read.txt"; then
    echo "store-under-stress: the two dumps do not differ" >&2
    exit 2
fi
start=$(date +%s%N)
"$settings" --store "$store" import "$work/dump-a.txt"
run_ms=$((($(date +%s%N) - start) / 1000000))
import_bad=0 saw_a=0 saw_b=0
for ((i = 0; i < kills; i++)); do
    dump=$([ $((i % 2)) -eq 0 ] && echo "$work/dump-b.txt" || echo "$work/dump-a.txt")
    "$settings" --store "$store" import "$dump" >/dev/null 2>&1 &
    sleep "$(random_delay $((run_ms < 999 ? run_ms + 1 : 999)))"
    kill -9 $! 2>/dev/null
    wait $! 2>/dev/null
    case $(verdict "kill $i of an import" "" "$work/dump-a.txt" "$work/dump-b-read.txt") in
        old) saw_a=$((saw_a + 1)) ;;
        new) saw_b=$((saw_b + 1)) ;;
        *) import_bad=$((import_bad + 1)) ;;
    esac
done
echo "Imports killed: $kills (one import of $run_ms ms), integrity ok and one whole dump: $((saw_a + saw_b))" \
    "(first $saw_a, second $saw_b), bad: $import_bad"
failed=$((failed + import_bad))

# --- 3. Five processes on one store ------------------------------------------------------------
rm -f "$store"*
"$settings" --store "$store" init || exit 2
save_script 21 >"$work/few-saves.txt"
end=$(($(date +%s) + seconds))
# Each loop writes one line per operation: "ok" or "failed: why".
run_loop() {
    local name=$1
    shift
    while [ "$(date +%s)" -lt "$end" ]; do
        if out=$("$@" 2>&1) && ! grep -q ' message ' <<<"$out"; then
            echo ok
        else
            echo "failed: $name: $(head -c 300 <<<"$out")"
        fi
    done >"$work/loop-$name.txt"
}
run_loop controller "$sim" --store "$store" --start "2026-12-07 07:00:00" --for 3600 --trace message &
run_loop saves "$sim" --store "$store" --start "2026-12-07 07:00:00" --for 30 --script "$work/few-saves.txt" \
    --trace message &
run_loop imports "$settings" --store "$store" import "$work/dump-b.txt" &
run_loop gets "$settings" --store "$store" get '\SOFTWARE\Vek\Corvane\Prog3\Phase2' 4 &
run_loop dumps-inits sh -c "\"$settings\" --store \"$store\" dump >/dev/null && \"$settings\" --store \"$store\" init" &
wait
total=0 bad=0
for file in "$work"/loop-*.txt; do
    name=$(basename "$file" .txt)
    done_here=$(grep -c . "$file")
    bad_here=$(grep -c '^failed' "$file")
    echo "  ${name#loop-}: $done_here operations, $bad_here failed"
    grep '^failed' "$file" | head -3 >&2
    total=$((total + done_here))
    bad=$((bad + bad_here))
done
echo "Five processes for $seconds s: $total operations, $bad failed; integrity: $(integrity "$store")"
failed=$((failed + bad))
[ "$failed" -eq 0 ]
