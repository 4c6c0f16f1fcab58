// The transcript parser on a captured session of the program: 37105 (January
// 2000), 1 (the year -1000), 20067 (June 622) and 31944 (October 1582, across
// the calendar reform).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { calendarToJd, parseTranscript } from './transcript.mjs';

const transcript = readFileSync(new URL('./testdata/transcript.txt', import.meta.url), 'latin1');
const reports = parseTranscript(transcript);

// Within the 0.05 minute that the printed tenth of a minute allows.
const closeTo = (actual, expected) => assert.ok(Math.abs(actual - expected) * 1440 <= 0.051, `${actual} vs ${expected}`);

test('finds every report with both phases', () => {
  assert.deepEqual(reports.map((r) => r.goldstine), [37105, 37106, 1, 20067, 31944, 31945]);
  for (const r of reports) {
    assert.ok(r.newMoon !== null && r.fullMoon !== null, `report ${r.goldstine}`);
  }
});

test('reads the instants of the solver as Julian Days', () => {
  closeTo(reports[0].newMoon.jd, 2451550.2581717372);
  closeTo(reports[0].fullMoon.jd, 2451564.695006839);
  closeTo(reports[1].newMoon.jd, 2451580.0427430538);
  closeTo(reports[2].newMoon.jd, 1355847.5565647236);
  closeTo(reports[2].fullMoon.jd, 1355861.5118295702);
  assert.equal(reports[0].newMoon.longitude, 285.742);
  assert.equal(reports[2].newMoon.year, -1000);
});

test('dates before 15 October 1582 are Julian, later ones Gregorian', () => {
  assert.equal(calendarToJd(1582, 10, 4.0, true), 2299159.5);
  assert.equal(calendarToJd(1582, 10, 15.0, false), 2299160.5);
  assert.equal(calendarToJd(2000, 1, 1.5, false), 2451545.0);
  assert.equal(calendarToJd(-4712, 1, 1.5, true), 0.0);
  const october = reports.filter((r) => r.goldstine === 31944 || r.goldstine === 31945).flatMap((r) => [r.newMoon, r.fullMoon]);
  for (let i = 1; i < october.length; ++i) {
    const gap = october[i].jd - october[i - 1].jd;
    assert.ok(gap > 13.5 && gap < 16.0, `phases ${gap} days apart across the reform`);
  }
});
