#!/bin/sh
# Fails when a folder of the program other than those that may use Qt includes a Qt header.
status=0
for d in */; do
    case "$d" in
        desktop/ | batch/ | app/ | tests/ | bench/ | docs/ | scripts/ | build*/) continue ;;
    esac
    if grep -rlE '#include *<Q' "$d"; then status=1; fi
done
exit $status
