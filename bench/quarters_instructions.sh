#!/bin/sh
# Instructions a lunation of lunation-table's CSV rows with the quarters
# (--phase all: four rows a lunation) against the New and Full Moons alone
# (--phase both, the default: two), counted by callgrind over the same
# 20,000 lunations (each less a run of one lunation, over the 19,999
# between); and their ratio, which must stay at most 2: exits 1 beyond it.
# Usage: bench/quarters_instructions.sh BUILD_FOLDER (a Release build).
set -eu
build=${1:-build-release}
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/Collected/ { print $4 }'
}
# Instructions of the rows of lunations -20000 to -1 with --phase $1, less
# those of lunation -20000 alone.
rows() {
    echo $(( $(count "$build/lunation-table" --lunation -20000..-1 --phase "$1" --format csv) -
             $(count "$build/lunation-table" --lunation -20000..-20000 --phase "$1" --format csv) ))
}
both=$(rows both)
all=$(rows all)
awk -v b="$both" -v a="$all" 'BEGIN {
    n = 19999
    printf "a lunation: New and Full Moon %.0f instructions, all four phases %.0f: all / both %.3f\n",
           b / n, a / n, a / b
    exit (a / b > 2)
}'
