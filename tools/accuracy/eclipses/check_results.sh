#!/bin/sh
# Usage: check_results.sh STUDY ACCURACY_DIR README WORK_DIR
# The study's output equals the committed results, and the README's eclipse
# table equals the one in them.
set -e
study=$1 accuracy=$2 readme=$3 work=$4
"$study" "$accuracy/data/nasa-eclipses-1701-2200.tsv" > "$work/eclipses.md"
diff "$accuracy/results/eclipses.md" "$work/eclipses.md"
table='/<!-- eclipse table/,/<!-- end of eclipse table/p'
sed -n "$table" "$accuracy/results/eclipses.md" > "$work/results-table.md"
sed -n "$table" "$readme" > "$work/readme-table.md"
test -s "$work/readme-table.md"
diff "$work/results-table.md" "$work/readme-table.md"
