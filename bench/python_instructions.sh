#!/bin/sh
# Instructions of lunation.phases(-1000, 3000) (98,971 phases into an array),
# less the import and a call of one day, against lunation-table writing the
# same rows as CSV, less its table of one day; counted by callgrind.
# Usage: bench/python_instructions.sh BUILD_FOLDER (the module built there)
set -eu
build=${1:-build}
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/Collected/ { print $4 }'
}
module() {
    PYTHONPATH="$build/python/package" count /usr/bin/python3 -c "import lunation; lunation.phases($1, $2)"
}
table() {
    count "$build/lunation-table" --from "$1" --to "$2" --format csv
}
call=$(( $(module -1000 3000) - $(module '"2027-01-01"' '"2027-01-01"') ))
rows=$(( $(table -1000-01-01 3000-12-31) - $(table 2027-01-01 2027-01-01) ))
awk -v m="$call" -v t="$rows" 'BEGIN {
    printf "phases() %.0f instructions, lunation-table CSV %.0f: module / table %.3f\n", m, t, m / t
}'
