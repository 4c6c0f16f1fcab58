"""Reads a calendar file of a year's phases back with the icalendar parser:
every event there once, each with its UID and DTSTART as the table's rows
give them, the eclipses of 2026 named, and the file's lines as RFC 5545
wants them (CR LF, at most 75 octets)."""
import datetime
import subprocess
import sys
import tempfile

import icalendar

# The eclipses of 2026 (NASA's catalogues): the date (UT) and the summary.
ECLIPSES_2026 = {
    datetime.date(2026, 2, 17): "New Moon, annular solar eclipse",
    datetime.date(2026, 3, 3): "Full Moon, total lunar eclipse",
    datetime.date(2026, 8, 12): "New Moon, total solar eclipse",
    datetime.date(2026, 8, 28): "Full Moon, partial lunar eclipse",
}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    sample = sys.argv[1]
    with tempfile.NamedTemporaryFile("r") as expected_file:
        run = subprocess.run([sample, expected_file.name, "2026"], capture_output=True, check=True)
        expected = [line.split(" ") for line in expected_file.read().splitlines()]
    data = run.stdout
    if not data.endswith(b"\r\n") or b"\n" in data.replace(b"\r\n", b""):
        fail("a line does not end with CR LF")
    for line in data.split(b"\r\n")[:-1]:
        if len(line) > 75:
            fail("a line of %d octets" % len(line))
    calendar = icalendar.Calendar.from_ical(data)
    if calendar.get("VERSION") != "2.0" or "lunation-table" not in str(calendar.get("PRODID")):
        fail("the calendar's head")
    events = list(calendar.walk("VEVENT"))
    if len(events) != len(expected) or len(events) != 25:
        fail("%d events for %d phases" % (len(events), len(expected)))
    uids = set()
    for event, (uid, start) in zip(events, expected):
        got_start = event.decoded("DTSTART")
        want_start = datetime.datetime.strptime(start, "%Y%m%dT%H%M%SZ").replace(tzinfo=datetime.timezone.utc)
        if str(event.get("UID")) != uid or got_start != want_start:
            fail("event %s at %s, expected %s at %s" % (event.get("UID"), got_start, uid, want_start))
        if event.decoded("DTSTAMP") != datetime.datetime(2026, 5, 9, 12, tzinfo=datetime.timezone.utc):
            fail("DTSTAMP of " + uid)
        uids.add(uid)
        summary = str(event.get("SUMMARY"))
        phase = "Full Moon" if uid.endswith("-full@lunation-table") else "New Moon"
        want_summary = ECLIPSES_2026.get(got_start.date(), phase)
        if summary != want_summary:
            fail("%s: summary %r, expected %r" % (uid, summary, want_summary))
        description = str(event.get("DESCRIPTION"))
        number = uid.split("-")[1]
        if not description.startswith("Goldstine lunation " + number + ", Islamic ") or "; Hijri month " not in description:
            fail("%s: description %r" % (uid, description))
    if len(uids) != len(events):
        fail("a UID given twice")
    print("%d events read back" % len(events))


main()
