"""Where python3-lunardate's table of Chinese months and the library differ,
1900 to 2099, and which is right by the rule with a modern ephemeris.

Reads the table's months (day 1, number, leap), the library's (from
lunisolar_print, argument 1) and the independent calendar of
results/lunisolar-months.csv (made by lunisolar.mjs from astronomia's New
Moons and apparent Sun). For every month whose day 1, number or leap differs
between the table and the library, lists the modern New
Moon in UT, its minutes from the nearer midnight at the meridian (Beijing's
mean time before 1929, UTC+8 since), the day 1 and number that the rule gives
with the modern ephemeris, and which of the two that agrees with. Writes
results/lunardate-differences.md.

Usage, with python3-lunardate installed and the tests built:
  python3 lunardate_differences.py ../../build/tests/lunisolar_print
"""
import csv
import os
import subprocess
import sys
from datetime import date, timedelta

from lunardate import LunarDate

FIRST, LAST = 1900, 2099
HERE = os.path.dirname(os.path.abspath(__file__))


def describe(number, leap):
    return f"{number}{' leap' if leap else ''}"


def table_months():
    """{day 1: (number, leap)} of the table."""
    months = {}
    for year in range(FIRST, LAST + 1):
        for number in range(1, 13):
            for leap in (False, True):
                try:
                    months[LunarDate(year, number, 1, leap).toSolarDate().isoformat()] = (number, leap)
                except ValueError:
                    continue
    return months


def main():
    lines = subprocess.run([sys.argv[1], "months", "chinese", str(FIRST), str(LAST)],
                           check=True, capture_output=True, text=True).stdout.splitlines()
    ours = [(l.split()[3], (int(l.split()[1]), l.split()[2] == "1")) for l in lines]
    with open(os.path.join(HERE, "results", "lunisolar-months.csv"), newline="") as f:
        modern = [r for r in csv.DictReader(f) if r["calendar"] == "chinese" and FIRST <= int(r["year"]) <= LAST]
    if len(modern) != len(ours):
        sys.exit(f"{len(ours)} months of the library, {len(modern)} of the reference")
    table = table_months()
    rows = []
    for i, (first, number) in enumerate(ours):
        if table.get(first) == number:
            continue
        m = modern[i]
        rule = (m["month_start"], (int(m["month"]), m["leap"] == "true"))
        theirs = next(((d, table[d]) for d in (first, _shifted(first, -1), _shifted(first, 1)) if d in table), None)
        right = [name for name, v in (("library", ours[i]), ("table", theirs)) if v == rule]
        rows.append(f"| {first} {describe(*number)} | "
                    f"{theirs[0] + ' ' + describe(*theirs[1]) if theirs else 'none within a day'} | "
                    f"{m['new_moon_ut']} | {m['minutes_from_midnight']} | {rule[0]} {describe(*rule[1])} | "
                    f"{' and '.join(right) or 'neither'} |")
    text = f"""# The Chinese months against python3-lunardate

Every month of 1900-{LAST} whose day 1, number or leap differs between
python3-lunardate's table and the library (calendars/chinese.hpp), and the
rule's answer with a modern ephemeris
(results/lunisolar-months.csv: astronomia's New Moon in UT, its minutes from
the nearer midnight at the meridian, Beijing's mean time before 1929 and
UTC+8 since, negative before it). Made by `python3 lunardate_differences.py`
in tools/accuracy.

| library: day 1, month | table: day 1, month | modern New Moon (UT) | minutes | rule, modern sky | agrees with the rule |
|---|---|---|---|---|---|
""" + "\n".join(rows) + "\n"
    with open(os.path.join(HERE, "results", "lunardate-differences.md"), "w") as f:
        f.write(text)
    sys.stdout.write(text)
    return 0


def _shifted(iso, days):
    return (date.fromisoformat(iso) + timedelta(days=days)).isoformat()


if __name__ == "__main__":
    sys.exit(main())
