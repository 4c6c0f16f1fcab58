"""Reads back with the icalendar parser the calendar file that lunation-table
writes for a year: one event per CSV row, each DTSTART the row's instant to
the minute, and UIDs that two runs (and two selections) give alike."""
import csv
import datetime
import io
import subprocess
import sys

import icalendar


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(program, *arguments):
    return subprocess.run([program, *arguments], capture_output=True, check=True).stdout


def events_of(data):
    return list(icalendar.Calendar.from_ical(data).walk("VEVENT"))


def main():
    program = sys.argv[1]
    events = events_of(run(program, "--year", "2026", "--format", "ics"))
    rows = list(csv.DictReader(io.StringIO(run(program, "--year", "2026", "--format", "csv").decode())))
    if len(events) != len(rows) or len(rows) != 25:
        fail("%d events for %d rows" % (len(events), len(rows)))
    for event, row in zip(events, rows):
        start = event.decoded("DTSTART")
        hour, minute = row["time"].split(":")
        want = datetime.datetime.strptime(row["date"], "%Y-%m-%d").replace(
            hour=int(hour), tzinfo=datetime.timezone.utc) + datetime.timedelta(minutes=float(minute))
        if abs((start - want).total_seconds()) > 30:
            fail("%s: DTSTART %s, the row says %s" % (event.get("UID"), start, want))
        uid = "goldstine-%s-%s@lunation-table" % (row["goldstine"], row["phase"])
        if str(event.get("UID")) != uid:
            fail("UID %s for the row of %s" % (event.get("UID"), uid))
    # The same phases, asked for again and by lunation, keep their UIDs.
    again = [str(e.get("UID")) for e in events_of(run(program, "--from", "2026-01-01", "--to", "2026-12-31",
                                                      "--format", "ics"))]
    if again != [str(e.get("UID")) for e in events]:
        fail("the UIDs of a second run differ")
    one = events_of(run(program, "--lunation", rows[0]["goldstine"], "--format", "ics"))
    if str(one[-1].get("UID")) != str(events[0].get("UID")):
        fail("a lunation's UID differs from the year's")
    print("%d events read back" % len(events))


main()
