"""Reads back with the icalendar parser the calendar file that lunation-table
writes for a year: one event per CSV row, each DTSTART the row's instant to
the minute, and UIDs that two runs (and two selections) give alike; and the
calendar file of a Hijri year's month starts: an all-day event per month,
each on its row's day 1, its uncertain months naming the other day; and
the calendar file of a year's solar terms: a timed event per CSV row, with
UIDs that a span of the same days gives alike; and the calendar files of
the lunisolar and the Hebrew months: an all-day event per CSV row on its
day 1, the month named in its summary (in characters for the lunisolar
ones, read back whole though the lines are folded)."""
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


def check_months(program):
    """The months of 1444 and 1448 AH by Umm al-Qura, against their CSV rows."""
    for year, uncertain in (("1448", None), ("1444", "2022-12-24")):
        months = ["--month-start", "umm-al-qura", "--hijri", year]
        events = events_of(run(program, *months, "--format", "ics"))
        rows = list(csv.DictReader(io.StringIO(run(program, *months, "--format", "csv").decode())))
        if len(events) != 12 or len(rows) != 12:
            fail("%d month events for %d rows of %s AH" % (len(events), len(rows), year))
        for event, row in zip(events, rows):
            start, end = event.decoded("DTSTART"), event.decoded("DTEND")
            if isinstance(start, datetime.datetime) or start.isoformat() != row["month_start"]:
                fail("%s: DTSTART %r, day 1 is %s" % (event.get("UID"), start, row["month_start"]))
            if end - start != datetime.timedelta(days=1):
                fail("%s: DTEND %r" % (event.get("UID"), end))
            if str(event.get("UID")) != "month-%s-umm-al-qura@lunation-table" % row["goldstine"]:
                fail("UID %s for the month of lunation %s" % (event.get("UID"), row["goldstine"]))
            if not str(event.get("SUMMARY")).startswith("1 ") or not str(event.get("SUMMARY")).endswith(
                    " %s (Umm al-Qura)" % year):
                fail("SUMMARY %s" % event.get("SUMMARY"))
            other = row["other_start"]
            if (other != "") != ("Uncertain: day 1 may be %s" % other in str(event.get("DESCRIPTION"))):
                fail("%s: DESCRIPTION %s, other day 1 %r" % (event.get("UID"), event.get("DESCRIPTION"), other))
        if uncertain and uncertain not in [r["other_start"] for r in rows]:
            fail("no month of %s AH is uncertain with %s" % (year, uncertain))
        if "1 Ramadan 1448 (Umm al-Qura)" not in [str(e.get("SUMMARY")) for e in events] and year == "1448":
            fail("no event of 1 Ramadan 1448")
    print("month events read back")


def check_terms(program):
    """The 24 solar terms of 2024, against their CSV rows."""
    terms = ["--solar-terms", "--year", "2024"]
    events = events_of(run(program, *terms, "--format", "ics"))
    rows = list(csv.DictReader(io.StringIO(run(program, *terms, "--format", "csv").decode())))
    if len(events) != 24 or len(rows) != 24:
        fail("%d term events for %d rows of 2024" % (len(events), len(rows)))
    for event, row in zip(events, rows):
        start = event.decoded("DTSTART")
        hour, minute = row["time"].split(":")
        want = datetime.datetime.strptime(row["date"], "%Y-%m-%d").replace(
            hour=int(hour), tzinfo=datetime.timezone.utc) + datetime.timedelta(minutes=float(minute))
        if abs((start - want).total_seconds()) > 3:
            fail("%s: DTSTART %s, the row says %s" % (event.get("UID"), start, want))
        if str(event.get("UID")) != "solar-term-2024-%s@lunation-table" % row["longitude"]:
            fail("UID %s for the term at %s degrees" % (event.get("UID"), row["longitude"]))
        if str(event.get("SUMMARY")) != "%s %s" % (row["name"], row["chinese"]):
            fail("SUMMARY %s for %s" % (event.get("SUMMARY"), row["name"]))
    again = events_of(run(program, "--solar-terms", "--from", "2024-03-01", "--to", "2024-03-31", "--format", "ics"))
    if [str(e.get("UID")) for e in again] != [str(e.get("UID")) for e in events[4:6]]:
        fail("the UIDs of March 2024's terms differ from the year's")
    print("term events read back")


def check_month_days(program, months, count):
    """The all-day events of a table of months against its CSV rows; returns
    the events and the rows."""
    events = events_of(run(program, *months, "--format", "ics"))
    rows = list(csv.DictReader(io.StringIO(run(program, *months, "--format", "csv").decode())))
    if len(events) != count or len(rows) != count:
        fail("%d events for %d rows of %s" % (len(events), len(rows), " ".join(months)))
    for event, row in zip(events, rows):
        start, end = event.decoded("DTSTART"), event.decoded("DTEND")
        if isinstance(start, datetime.datetime) or start.isoformat() != row["month_start"]:
            fail("%s: DTSTART %r, day 1 is %s" % (event.get("UID"), start, row["month_start"]))
        if end - start != datetime.timedelta(days=1):
            fail("%s: DTEND %r" % (event.get("UID"), end))
    return events, rows


def check_calendar_months(program):
    """China's 2033, with its leap month 11, and the Hebrew months of 2024
    (AM 5784, a leap year: Adar I and Adar II)."""
    events, rows = check_month_days(program, ["--month-start", "chinese", "--year", "2033"], 13)
    for event, row in zip(events, rows):
        if str(event.get("UID")) != "lunisolar-%s-chinese@lunation-table" % row["goldstine"]:
            fail("UID %s for the month of lunation %s" % (event.get("UID"), row["goldstine"]))
        summary = str(event.get("SUMMARY"))
        leap = "leap month" if row["leap"] == "true" else "month"
        if not summary.startswith("Chinese %s %s (" % (leap, row["month"])) or not summary.endswith(") " + row["characters"]):
            fail("SUMMARY %s for the row %s" % (summary, row))
    if "Chinese leap month 11 (Dongyue) 癸丑年闰冬月" not in [str(e.get("SUMMARY")) for e in events]:
        fail("no event of 2033's leap month 11")
    events, rows = check_month_days(program, ["--month-start", "hebrew", "--year", "2024"], 12)
    summaries = [str(e.get("SUMMARY")) for e in events]
    for summary, row in zip(summaries, rows):
        if row["month_name"] != "Tishrei" and summary != "1 %s %s (Hebrew calendar)" % (row["month_name"], row["year"]):
            fail("SUMMARY %s for the row %s" % (summary, row))
    if "Rosh Hashana 5785 (Hebrew calendar)" not in summaries or "1 Adar II 5784 (Hebrew calendar)" not in summaries:
        fail("no Rosh Hashana 5785 or Adar II 5784 in %s" % summaries)
    print("lunisolar and Hebrew month events read back")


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
    check_months(program)
    check_terms(program)
    check_calendar_months(program)


main()
