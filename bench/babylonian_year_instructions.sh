#!/bin/sh
# Instructions of one Babylonian year against one month start at Babylon,
# counted by callgrind, each less the program's own start (--version):
# lunation-table --babylonian-year "Nebuchadnezzar II 37" (its 12 months, the
# chain of month starts taken up once at Nisannu) and --month-start babylon
# --lunation 5362 (Duzu of that year alone); and the year's count over the
# month's, which is to stay at most 15.
# Usage: bench/babylonian_year_instructions.sh BUILD_FOLDER (a Release build).
set -eu
build=${1:-build-release}
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/Collected/ { print $4 }'
}
start=$(count "$build/lunation-table" --version)
year=$(count "$build/lunation-table" --babylonian-year "Nebuchadnezzar II 37")
month=$(count "$build/lunation-table" --month-start babylon --lunation 5362)
awk -v s="$start" -v y="$year" -v m="$month" 'BEGIN {
    printf "start %.0f; --babylonian-year %.0f, one month start %.0f, less the start: year / month %.2f\n",
           s, y, m, (y - s) / (m - s)
}'
