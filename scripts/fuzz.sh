#!/bin/sh
# Runs every fuzz target of BUILD for SECONDS each, merges what it found into
# the target's corpus under tests/fuzz/corpus/ and prints how many inputs ran.
# A crash stops with the input kept beside the corpus as crash-<hash>.
set -u
build=$1
seconds=$2
status=0
for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    fuzzer="$build/tests/fuzz/${name}_fuzz"
    corpus="tests/fuzz/corpus/$name"
    found=$(mktemp -d)
    mkdir -p "$corpus"
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$corpus/" \
        "$found" "$corpus" 2>"$found.log"
    result=$?
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$found.log" | grep -o '[0-9]*$')
    if [ "$result" -ne 0 ]; then
        status=1
        echo "$name: FAILED after ${runs:-?} inputs (see $corpus/crash-*)"
        grep -m 5 -E 'ERROR|SUMMARY|runtime error' "$found.log"
    else
        before=$(ls "$corpus" | wc -l)
        "$fuzzer" -merge=1 "$corpus" "$found" >/dev/null 2>&1
        after=$(ls "$corpus" | wc -l)
        echo "$name: ${runs:-?} inputs in ${seconds} s, $((after - before)) new corpus files"
    fi
    rm -rf "$found" "$found.log"
done
exit $status
