#!/bin/sh
# A long batch run of scenario 1, its timers firing as in the window, whose
# memory must not grow: the resident size at a tenth of the iterations and at
# the end may differ by 1 % at most.
# Usage: memory_soak.sh BUILD [ITERATIONS]
set -eu
build=$1
iterations=${2:-1000000}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
QT_QPA_PLATFORM=offscreen "$build/app/tavlen" --batch --scenario 1 --iterations "$iterations" \
    --ms-per-iteration 1 --quiet --dir "$folder" --report-memory 2>"$folder/err.txt"
grep 'resident memory' "$folder/err.txt"
# "tavlen: resident memory at iteration N: K kB": the K of the first and last line.
first=$(grep -m1 'resident memory' "$folder/err.txt" | sed 's/.*: \([0-9]*\) kB$/\1/')
last=$(grep 'resident memory' "$folder/err.txt" | tail -n 1 | sed 's/.*: \([0-9]*\) kB$/\1/')
if [ $((last * 100)) -gt $((first * 101)) ] || [ $((last * 100)) -lt $((first * 99)) ]; then
    echo "memory soak: the resident size went from $first kB to $last kB (more than 1 %)"
    exit 1
fi
echo "memory soak: $first kB at a tenth, $last kB at the end: within 1 %"
