"""The Chinese, Korean and Vietnamese months of the library against an
independent calendar from a modern ephemeris.

The reference is tools/accuracy/results/lunisolar-months.csv, every month of
the lunar years 1900 to 2100 by the same rule from astronomia's New Moons and
apparent Sun (written by tools/accuracy/lunisolar.mjs, whose header gives the
rule and the meridians). Runs lunisolar_print (argument 1) for the same
years and holds, for each calendar:
  - every month whose day 1, number or leap differs from the reference's is
    flagged uncertain, and one whose day 1 differs names the reference's as
    its other day 1;
  - every leap month is the reference's, but for the two below;
  - at most 3% of the months are flagged.
Prints each calendar's counts and every month that differs.

Two Chinese leap months fall otherwise, both flagged: a major term within a
few minutes of midnight at Beijing's meridian that the theory's Sun puts on
the other side of it. 1917: Guyu (30 degrees) 1917-04-20 16:17 UT by the
modern ephemeris, 3.1 minutes after midnight, so the month from 23 March
holds no major term and is leap 2; the theory's term is before midnight and
its leap month is 3. 1922: Dashu (120 degrees) 1922-07-23 16:20 UT, 5.4
minutes after midnight: leap 5 by the modern sky, leap 6 by the theory's.
"""
import csv
import os
import subprocess
import sys

FIRST, LAST = 1900, 2100
CALENDARS = ("chinese", "korean", "vietnamese")
MOST_FLAGGED = 0.03
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "accuracy", "results",
                         "lunisolar-months.csv")
# (calendar, lunar year): the leap month's number by the reference, by the library.
LEAP_MONTHS_THAT_DIFFER = {("chinese", 1917): (2, 3), ("chinese", 1922): (5, 6)}


def reference_months():
    """{calendar: [(year, number, leap, day 1)]}, in order."""
    months = {c: [] for c in CALENDARS}
    with open(REFERENCE, newline="") as f:
        for row in csv.DictReader(f):
            months[row["calendar"]].append((int(row["year"]), int(row["month"]), row["leap"] == "true",
                                            row["month_start"]))
    return months


def library_months(program, calendar):
    """[(year, number, leap, day 1, uncertain, other day 1 or "-")], in order."""
    lines = subprocess.run([program, "months", calendar, str(FIRST), str(LAST)],
                           check=True, capture_output=True, text=True).stdout.splitlines()
    months = []
    for line in lines:
        year, number, leap, first, _days, uncertain, other, _cost = line.split()
        months.append((int(year), int(number), leap == "1", first, uncertain == "1", other))
    return months


def leap_months(months):
    return {m[0]: m[1] for m in months if m[2]}


def check(calendar, ours, theirs):
    """The faults of one calendar's months, as lines; prints its counts."""
    faults = []
    if len(ours) != len(theirs):
        return [f"{calendar}: {len(ours)} months, the reference {len(theirs)}"]
    flagged = sum(m[4] for m in ours)
    differing = 0
    for m, r in zip(ours, theirs):
        if m[:4] == r:
            continue
        differing += 1
        year, number, leap, first, uncertain, other = m
        print(f"{calendar} {first}: ours {year} month {number}{' leap' if leap else ''}"
              f"{', flagged, other day 1 ' + other if uncertain else ', not flagged'}; "
              f"reference {r[0]} month {r[1]}{' leap' if r[2] else ''} from {r[3]}")
        if not uncertain:
            faults.append(f"{calendar} {first}: differs from the reference and is not flagged")
        elif first != r[3] and other != r[3]:
            faults.append(f"{calendar} {first}: its other day 1 {other} is not the reference's {r[3]}")
    ours_leaps, their_leaps = leap_months(ours), leap_months(theirs)
    for year in sorted(set(ours_leaps) | set(their_leaps)):
        pair = (their_leaps.get(year), ours_leaps.get(year))
        if pair[0] != pair[1] and LEAP_MONTHS_THAT_DIFFER.get((calendar, year)) != pair:
            faults.append(f"{calendar} {year}: leap month {pair[1]}, the reference's {pair[0]}")
    for (c, year), pair in LEAP_MONTHS_THAT_DIFFER.items():
        if c == calendar and (their_leaps.get(year), ours_leaps.get(year)) != pair:
            faults.append(f"{calendar} {year}: the leap months known to differ are now "
                          f"{(their_leaps.get(year), ours_leaps.get(year))}, not {pair}")
    share = flagged / len(ours)
    if share > MOST_FLAGGED:
        faults.append(f"{calendar}: {100.0 * share:.1f}% of the months flagged")
    print(f"{calendar}: {len(ours)} months {FIRST}-{LAST}, {differing} differing, {flagged} flagged "
          f"({100.0 * share:.1f}%), {len(their_leaps)} leap months")
    return faults


def main():
    reference = reference_months()
    faults = []
    for calendar in CALENDARS:
        faults += check(calendar, library_months(sys.argv[1], calendar), reference[calendar])
    for fault in faults:
        print("FAULT", fault)
    return 0 if not faults else 1


if __name__ == "__main__":
    sys.exit(main())
