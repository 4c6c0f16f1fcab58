"""The cost of lunation.phases(-1000, 3000), the 98,971 phases of the years
-1000 to 3000 into an array, timed after the import, against lunation-table
writing the same rows as CSV to /dev/null (its whole run, start-up and all):
the two in turn, RUNS pairs, and the median of the pairs' ratios.

Usage: PYTHONPATH=BUILD/python/package /usr/bin/python3 bench/python_phases.py BUILD/lunation-table [RUNS]
"""

import statistics
import subprocess
import sys
import time

import lunation

FIRST, LAST = -1000, 3000
TABLE_ARGUMENTS = ["--from", "-1000-01-01", "--to", "3000-12-31", "--format", "csv"]


def seconds(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def main():
    table = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    rows = len(lunation.phases(FIRST, LAST))  # also the warm-up
    with open("/dev/null", "wb") as null:
        def run_table():
            subprocess.run([table, *TABLE_ARGUMENTS], stdout=null, check=True)
        run_table()
        pairs = [(seconds(lambda: lunation.phases(FIRST, LAST)), seconds(run_table)) for _ in range(runs)]
    module = statistics.median(p[0] for p in pairs)
    cli = statistics.median(p[1] for p in pairs)
    ratio = statistics.median(p[0] / p[1] for p in pairs)
    print(f"{rows} rows: phases() {module:.3f} s, lunation-table CSV {cli:.3f} s (medians of {runs}); "
          f"module / table {ratio:.3f}")


if __name__ == "__main__":
    main()
